#include "serverlink/devparam/KtPTZCtrlManager.h"

KtPTZCtrlManager::~KtPTZCtrlManager() = default;
