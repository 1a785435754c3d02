#include "pages/system/users/PersonGroupCheckbox.h"
