/*
 * Tests how TFormSetting keeps a window's placement in the frmSettings section of form.ini: its
 * constructor reads the section and places the form, and its destructor writes the section back.
 * The fixture removes the file before and after each test and owns every form it makes.
 * ReadSection parses the file back into ordered key/value pairs for the checks. Each test sets its
 * monitors with TTestMonitors. A table of stored placements covers centring, clamping to the
 * desktop, monitor and DPI mismatches, and 32-bit overflow. WorkspaceToScreen is checked
 * separately for its shift by the work area's offset.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Form.h"
#include "shell/FormSetting.h"
#include "tests/common/BusyMachine.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestMonitors.h"

namespace {

// Centring the 900 x 600 test form on this monitor gives ((1920 - 900) / 2, (1080 - 600) / 2) =
// (510, 240), the position most expectations below use.
const TMonitorSpec Primary = TestMonitor({0, 0, 1920, 1080});
// A second monitor left of the primary one: the virtual desktop starts at -1280.
const TMonitorSpec LeftMonitor = TestMonitor({-1280, 0, 0, 1024});

// The section "frmSettings" of form.ini as key=value lines, in file order.
std::vector<std::pair<std::string, std::string>> ReadSection(const std::wstring& fileName) {
  // Keys and values are kept untrimmed and in file order, so a test can compare both the writing
  // order and the exact text.
  std::vector<std::pair<std::string, std::string>> entries;
  const std::string text = ReadFileBytes(fileName);
  bool inSection = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    // When the last line has no newline, end is set to the size, so start moves past it and the
    // loop ends.
    start = end + 1;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // Any other header ends the section, so keys from later sections are not taken.
      inSection = line == "[frmSettings]";
      continue;
    }
    // Lines without '=', such as the "; padding" comments of the large-file test, are skipped;
    // "Left=510" gives (Left, 510).
    if (const size_t equals = line.find('='); inSection && equals != std::string::npos)
      entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  }
  return entries;
}

class FormSetting : public testing::Test {
protected:
  void SetUp() override {
    FIniPath = TFormSetting::GetFormIniPath();
    // Removed first so that each test starts with nothing stored, whatever an earlier run left
    // behind.
    RemoveIni();
  }
  void TearDown() override {
    // Every form made by NewForm has this owner; it is freed once per test, after the test body's
    // settings objects have gone out of scope.
    FOwner->Free();
    RemoveIni();
  }
  void RemoveIni() {
    DeleteFileW(FIniPath.c_str());
    // Clears the folder that the unwritable-file test puts at the ini path; when the path is a
    // file or absent, this call fails and changes nothing.
    RemoveDirectoryW(FIniPath.c_str());
  }
  // Section bodies carry their own CRLF line ends, as OnPrimary and Rect do.
  void WriteIni(const std::string& sectionBody) { WriteFileBytes(FIniPath, "[frmSettings]\r\n" + sectionBody); }

  // A 900 x 600 settings-like window at (10, 20), its window made.
  TForm* NewForm() {
    auto* form = new TForm(FOwner);
    form->SetName(L"frmSettings");
    form->SetBounds(10, 20, 900, 600);
    form->Handle();
    return form;
  }

  std::wstring FIniPath;
  TComponent* FOwner = new TComponent(nullptr);
};

TEST_F(FormSetting, FirstRunCentresOnTheFirstMonitorAndWritesElevenKeys) {
  TTestMonitors monitors({Primary, LeftMonitor});
  TForm* form = NewForm();
  // Held in a unique_ptr so reset() can destroy it mid-test; the destructor writes the section, so
  // the file is read only after reset().
  auto setting = std::make_unique<TFormSetting>(*form, true);
  EXPECT_EQ(form->Left(), 510);
  EXPECT_EQ(form->Top(), 240);
  EXPECT_EQ(form->Width(), 900);
  EXPECT_FALSE(setting->InvalidMonitor());
  EXPECT_TRUE(setting->IsMaximized());  // nothing stored reads as maximised; nothing acts on it
  setting.reset();

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Maximized", "0"},   {"Left", "510"},       {"Top", "240"},   {"Width", "900"},
      {"Height", "600"},    {"MonNum", "0"},       {"MonLeft", "0"}, {"MonTop", "0"},
      {"MonWidth", "1920"}, {"MonHeight", "1080"}, {"MonDpi", "96"}};
  EXPECT_EQ(ReadSection(FIniPath), expected);
}

TEST_F(FormSetting, AWindowThatIsNotTheMainOneHasNoMaximizedKey) {
  TTestMonitors monitors({Primary});
  TForm* form = NewForm();
  auto setting = std::make_unique<TFormSetting>(*form, false);
  EXPECT_FALSE(setting->IsMaximized());
  setting.reset();
  const auto entries = ReadSection(FIniPath);
  // These are the eleven keys of a main window, minus the leading Maximized one.
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries.front().first, "Left");
}

TEST_F(FormSetting, APlacementComesBackOnTheSameMonitors) {
  TTestMonitors monitors({Primary, LeftMonitor});
  struct Case {
    RECT Bounds;
    int MonNum;
  };
  // One placement on each monitor: (300, 200)-(1100, 700) lies on the primary, index 0, while
  // (-1000, 100)-(-200, 700) lies between -1280 and 0 on LeftMonitor, index 1. Bounds here hold
  // right and bottom, so BoundsRect compares with them directly.
  const Case cases[] = {{{300, 200, 1100, 700}, 0}, {{-1000, 100, -200, 700}, 1}};
  for (const Case& c : cases) {
    {
      TForm* form = NewForm();
      TFormSetting setting(*form, true);
      form->SetBounds(c.Bounds.left, c.Bounds.top, c.Bounds.right - c.Bounds.left, c.Bounds.bottom - c.Bounds.top);
    }
    // Index 5 is MonNum because a main window writes Maximized, Left, Top, Width and Height first.
    EXPECT_EQ(ReadSection(FIniPath)[5], std::make_pair(std::string("MonNum"), std::to_string(c.MonNum)));
    TForm* form = NewForm();
    TFormSetting setting(*form, true);
    const RECT restored = form->BoundsRect();
    EXPECT_TRUE(EqualRect(&restored, &c.Bounds))
        << restored.left << "," << restored.top << " " << restored.right << "," << restored.bottom;
    EXPECT_FALSE(setting.InvalidMonitor());
  }
}

TEST_F(FormSetting, AMaximisedWindowStoresAndGetsBackItsNormalRectangle) {
  TTestMonitors monitors({Primary});
  {
    TForm* form = NewForm();
    TFormSetting setting(*form, true);
    form->SetBounds(200, 150, 800, 500);
    form->Show();
    // Maximised after the bounds are set, so the normal rectangle (200, 150, 800, 500) is what
    // gets written, not the monitor's size.
    form->SetWindowState(wsMaximized);
    ASSERT_TRUE(IsZoomed(form->Handle()));
  }
  const auto entries = ReadSection(FIniPath);
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[0], std::make_pair(std::string("Maximized"), std::string("1")));
  EXPECT_EQ(entries[1].second, "200");
  EXPECT_EQ(entries[3].second, "800");

  TForm* form = NewForm();
  TFormSetting setting(*form, true);
  EXPECT_TRUE(setting.IsMaximized());
  // The restore reports the stored flag but itself leaves the form in wsNormal with the normal
  // rectangle.
  EXPECT_EQ(form->WindowState(), wsNormal);
  EXPECT_EQ(form->Left(), 200);
  EXPECT_EQ(form->Top(), 150);
  EXPECT_EQ(form->Width(), 800);
  EXPECT_EQ(form->Height(), 500);
}

// What a stored placement becomes. The form starts as a 900 x 600 window at (10, 20); centred on the
// first monitor it stands at (510, 240).
struct RestoreCase {
  const char* What;
  std::vector<TMonitorSpec> Monitors;
  std::string Ini;
  RECT Expected;  // left, top, width, height
  bool InvalidMonitor;
};

// These strings match Primary and LeftMonitor; LeftMonitor is monitor 1, and its width is 0 -
// (-1280) = 1280.
const std::string OnPrimary = "MonNum=0\r\nMonLeft=0\r\nMonTop=0\r\nMonWidth=1920\r\nMonHeight=1080\r\n";
const std::string OnLeft = "MonNum=1\r\nMonLeft=-1280\r\nMonTop=0\r\nMonWidth=1280\r\nMonHeight=1024\r\n";

// Takes text rather than numbers, so cases can store unreadable or out-of-range values verbatim.
std::string Rect(const char* left, const char* top, const char* width, const char* height) {
  return std::string("Left=") + left + "\r\nTop=" + top + "\r\nWidth=" + width + "\r\nHeight=" + height + "\r\n";
}

// Clamping moves an edge into the desktop and shrinks the size by the same amount. Top -30 with
// height 500 ends at 470, so it becomes top 0, height 470. Left 1500 with width 800 would end at
// 2300, so the width becomes 1920 - 1500 = 420. "huge width" sums 1000 + 2147483000 past INT_MAX,
// yet it still clamps to width 920. A mismatched monitor or DPI centres the form and sets
// InvalidMonitor. Missing monitor keys or an unreadable MonNum centre it without that flag.
const RestoreCase RestoreCases[] = {
    {"no section", {Primary}, "", {510, 240, 900, 600}, false},
    {"monitor values missing", {Primary}, Rect("100", "50", "800", "500"), {510, 240, 900, 600}, false},
    {"same monitor",
     {Primary},
     OnPrimary + Rect("100", "50", "800", "500") + "MonDpi=96\r\n",
     {100, 50, 800, 500},
     false},
    {"second monitor gone", {Primary}, OnLeft + Rect("-1000", "100", "800", "500"), {510, 240, 900, 600}, true},
    {"second monitor there",
     {Primary, LeftMonitor},
     OnLeft + Rect("-1000", "100", "800", "500"),
     {-1000, 100, 800, 500},
     false},
    {"monitor moved",
     {Primary, TestMonitor({1920, 0, 3200, 1024})},
     OnLeft + Rect("-1000", "100", "800", "500"),
     {510, 240, 900, 600},
     true},
    {"monitor resized",
     {{{0, 0, 2560, 1440}, {0, 0, 2560, 1440}, 96}},
     OnPrimary + Rect("100", "50", "800", "500"),
     {1280 - 450, 720 - 300, 900, 600},
     true},
    {"other DPI stored",
     {Primary},
     OnPrimary + Rect("100", "50", "800", "500") + "MonDpi=144\r\n",
     {510, 240, 900, 600},
     true},
    {"DPI missing, monitor at 96", {Primary}, OnPrimary + Rect("100", "50", "800", "500"), {100, 50, 800, 500}, false},
    {"DPI missing, monitor at 120",
     {TestMonitor({0, 0, 1920, 1080}, 120)},
     OnPrimary + Rect("100", "50", "800", "500"),
     {510, 240, 900, 600},
     true},
    {"monitor number below 0",
     {Primary},
     "MonNum=-1\r\nMonLeft=0\r\nMonTop=0\r\nMonWidth=1920\r\nMonHeight=1080\r\n",
     {510, 240, 900, 600},
     true},
    {"left edge past the desktop",
     {Primary, LeftMonitor},
     OnLeft + Rect("-1380", "100", "800", "500"),
     {-1280, 100, 700, 500},
     false},
    {"top edge past the desktop", {Primary}, OnPrimary + Rect("100", "-30", "800", "500"), {100, 0, 800, 470}, false},
    {"past the right edge",
     {Primary, LeftMonitor},
     OnPrimary + Rect("1500", "100", "800", "500"),
     {1500, 100, 420, 500},
     false},
    {"past the bottom edge", {Primary}, OnPrimary + Rect("100", "800", "800", "500"), {100, 800, 800, 280}, false},
    {"width not stored: size kept",
     {Primary},
     OnPrimary + "Left=100\r\nTop=50\r\nHeight=500\r\n",
     {100, 50, 900, 600},
     false},
    {"left not stored: place kept",
     {Primary},
     OnPrimary + "Top=50\r\nWidth=800\r\nHeight=500\r\n",
     {10, 20, 900, 600},
     false},
    {"unreadable monitor number",
     {Primary},
     "MonNum=one\r\nMonLeft=0\r\nMonTop=0\r\nMonWidth=1920\r\nMonHeight=1080\r\n",
     {510, 240, 900, 600},
     false},
    // Hand-edited values near the 32-bit limits: the sums would overflow in 32 bits.
    {"huge width", {Primary}, OnPrimary + Rect("1000", "50", "2147483000", "500"), {1000, 50, 920, 500}, false},
    {"huge height", {Primary}, OnPrimary + Rect("100", "50", "800", "2147483600"), {100, 50, 800, 1030}, false},
    {"far left, wide",
     {Primary},
     OnPrimary + Rect("-2147483648", "50", "2147483646", "500"),
     {510, 240, 900, 600},
     false},
    {"far left, wide enough",
     {Primary},
     OnPrimary + Rect("-2147483000", "50", "2147483646", "500"),
     {0, 50, 646, 500},
     false},
    {"far right", {Primary}, OnPrimary + Rect("2147483646", "50", "800", "500"), {510, 240, 900, 600}, false},
    {"far right, size not stored", {Primary}, OnPrimary + "Left=2147483000\r\nTop=50\r\n", {510, 240, 900, 600}, false},
    {"far down", {Primary}, OnPrimary + Rect("100", "2147483000", "800", "500"), {510, 240, 900, 600}, false},
    {"negative width", {Primary}, OnPrimary + Rect("100", "50", "-800", "500"), {510, 240, 900, 600}, false},
};

// Lets gtest print a case by its What text instead of its raw bytes.
void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.What; }

// Adds the parameter to the file fixture, so each case starts with no form.ini and a fresh owner.
class FormSettingRestore : public FormSetting, public testing::WithParamInterface<RestoreCase> {};

TEST_P(FormSettingRestore, PlacesTheWindow) {
  const RestoreCase& c = GetParam();
  TTestMonitors monitors(c.Monitors);
  // An empty Ini leaves no file at all, which is the "no section" case.
  if (!c.Ini.empty())
    WriteIni(c.Ini);
  TForm* form = NewForm();
  // Not the main window, so no Maximized key takes part.
  TFormSetting setting(*form, false);
  EXPECT_EQ(form->Left(), c.Expected.left);
  EXPECT_EQ(form->Top(), c.Expected.top);
  // Expected.right and Expected.bottom hold the width and the height.
  EXPECT_EQ(form->Width(), c.Expected.right);
  EXPECT_EQ(form->Height(), c.Expected.bottom);
  EXPECT_EQ(setting.InvalidMonitor(), c.InvalidMonitor);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormSettingRestore, testing::ValuesIn(RestoreCases),
                         [](const testing::TestParamInfo<RestoreCase>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so other
                           // characters are dropped: "second monitor gone" becomes
                           // "secondmonitorgone".
                           for (const char* p = info.param.What; *p; ++p)
                             if (isalnum(static_cast<unsigned char>(*p)))
                               name += *p;
                           return name;
                         });

TEST_F(FormSetting, AFileThatCannotBeWrittenLetsTheWindowCloseNormally) {
  TTestMonitors monitors({Primary});
  ASSERT_TRUE(CreateDirectoryW(FIniPath.c_str(), nullptr));  // a folder where the file should be
  TForm* form = NewForm();
  // Both the read in the constructor and the write in the destructor meet the folder instead of a
  // file; neither may throw.
  EXPECT_NO_THROW({
    auto setting = std::make_unique<TFormSetting>(*form, true);
    setting.reset();
  });
  EXPECT_EQ(form->Left(), 510);  // read as nothing stored
}

// An 8 MiB form.ini once held the window's opening for seconds: one far larger than any placement is
// neither read nor written, and stays as it was.
TEST_F(FormSetting, AFileOfMegabytesIsNeitherReadNorWritten) {
  TTestMonitors monitors({Primary});
  // Stores Left=100 and valid primary-monitor values, then pads with comment lines past 8 MiB; a
  // centred form at 510 shows the file was ignored.
  std::string huge =
      "[frmSettings]\r\nLeft=100\r\nTop=100\r\nMonNum=0\r\nMonLeft=0\r\nMonTop=0\r\n"
      "MonWidth=1920\r\nMonHeight=1080\r\n";
  while (huge.size() < 8 * 1024 * 1024) huge += "; padding padding padding padding padding padding padding\r\n";
  WriteFileBytes(FIniPath, huge);
  TForm* form = NewForm();
  // Started before the constructor and read after reset(), so the measured time covers both the
  // read and the write against the 500 passed below.
  const TWorkWatch watch;
  auto setting = std::make_unique<TFormSetting>(*form, true);
  EXPECT_EQ(form->Left(), 510);  // centred, as when nothing is stored
  EXPECT_TRUE(setting->IsMaximized());
  setting.reset();
  EXPECT_TRUE(InTimeOrHeldUpByABusyMachine(watch.Taken(), 500));
  // Byte-for-byte equality shows that the destructor left the file as it was.
  EXPECT_EQ(ReadFileBytes(FIniPath), huge);
}

TEST(WorkspaceToScreen, AddsTheOffsetOfTheWorkArea) {
  struct Case {
    const char* What;
    RECT Monitor, WorkArea, Workspace, Screen;
  };
  const Case cases[] = {
      {"no taskbar", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {100, 50, 900, 650}, {100, 50, 900, 650}},
      {"taskbar at the bottom", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {100, 50, 900, 650}, {100, 50, 900, 650}},
      {"taskbar at the top", {0, 0, 1920, 1080}, {0, 40, 1920, 1080}, {100, 50, 900, 650}, {100, 90, 900, 690}},
      {"taskbar on the left", {0, 0, 1920, 1080}, {60, 0, 1920, 1080}, {100, 50, 900, 650}, {160, 50, 960, 650}},
      {"second monitor, taskbar at its top",
       {-1280, 0, 0, 1024},
       {-1280, 30, 0, 1024},
       {-1000, 100, -200, 600},
       {-1000, 130, -200, 630}},
  };
  for (const Case& c : cases) {
    // Each rectangle shifts by the work area's offset from the monitor's corner. A taskbar 60 wide
    // on the left gives 100 + 60 = 160. A taskbar at the bottom leaves the corner in place, so
    // nothing moves. On the second monitor the offset is (-1280 - (-1280), 30 - 0) = (0, 30).
    const RECT screen = WorkspaceToScreen(c.Workspace, c.Monitor, c.WorkArea);
    EXPECT_TRUE(EqualRect(&screen, &c.Screen)) << c.What;
  }
}

}  // namespace
