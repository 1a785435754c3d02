#pragma once

#include <QString>

// The eye icon of password fields: shown (clear text) or hidden (password echo).
QString viewPasswordIconPath(bool shown);
