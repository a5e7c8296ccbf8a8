#include "upload/QtUploadAction.h"

#include "app/QtAppWindows.h"

void SendPatternToCommunity(AppWindows&) {}
