#include "pages/system/users/PersonGroupCheckbox.h"

#include "moc_PersonGroupCheckbox.cpp"
