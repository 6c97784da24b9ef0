// The program's manifest, linked into this test program as into menger.exe, read back as the
// system reads it at start: the process's activation context holds the DPI settings. (Wine
// makes every process DPI-aware, so asking for the process's awareness would prove nothing.)
#include <gtest/gtest.h>

#include "win32/win32.h"

namespace {

struct Setting {
    const wchar_t* space;
    const wchar_t* name;
    const wchar_t* value;
};

}  // namespace

TEST(Manifest, DeclaresPerMonitorDpiAwareness) {
    const Setting settings[] = {
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
    };
    for (const Setting& setting : settings) {
        wchar_t value[64] = L"";
        SIZE_T written = 0;
        ASSERT_TRUE(QueryActCtxSettingsW(0, NULL, setting.space, setting.name, value,
                                         sizeof value / sizeof value[0], &written))
            << "no setting " << setting.name << ", error " << GetLastError();
        EXPECT_STREQ(setting.value, value);
    }
}
