#pragma once
// "Send to &ACC" in the Design View: asks for a name and opens the submission link in the browser.

#include "dialogs/QtPlatform.h"
#include "state/Module1.h"

// The pattern open in the Design View, in its palette; nothing without one.
void SendPatternToCommunity(const Module1& module, Platform& platform);
