#pragma once

// Registers every built-in resource file (styles, pictures, translations, default
// settings). Safe to call more than once; call before the first resource is read.
void ktInitResources();
