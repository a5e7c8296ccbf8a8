#include "upload/QtUploadAction.h"

#include "upload/UploadLink.h"

namespace {
constexpr const char* kNamePrompt = "Enter Your Pattern Name Here:";
constexpr const char* kNameDefault = "Enter Your Pattern Name Here";
} // namespace

void SendPatternToCommunity(const Module1& module, Platform& platform) {
    // Without a pattern in a palette there is nothing the page could take.
    if (module.CurrentPalette < 1 || module.CurrentPalette > 16) {
        return;
    }
    const std::optional<QString> name = platform.AskText(kNamePrompt, kNameDefault);
    // Cancel sends nothing.
    if (!name) {
        return;
    }
    const std::string link = BuildUploadUrl(module.CurrentPalette, name->toStdString(), module.PatternGrid);
    // Whether a browser started is not reported: the link was the whole of the job.
    platform.OpenUrl(QString::fromStdString(link));
}
