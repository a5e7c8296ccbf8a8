#pragma once
// "Send to &ACC" in the Design View: asks for a name and opens the submission link in the browser.

struct AppWindows;

void SendPatternToCommunity(AppWindows& app);
