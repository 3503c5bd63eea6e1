// The window as it is drawn: its size, its centring and every control's place at the
// monitor's DPI, its font (Chinese glyphs drawn, not boxes), and a picture of it.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/win32/RunningWindow.h"
#include "tests/win32/TestFiles.h"
#include "ui/FormDescription.h"
#include "ui/win32/Text.h"

namespace metalweight::win32 {
namespace {

// MapWindowPoints with a count of 2 converts both corners of the rectangle from screen to client
// coordinates. The control's width and height therefore stay its outer size.
RECT inClientArea(HWND window, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(Win32WindowLook, StandsCentredWithEveryControlAtItsTwipsScaledToTheDpi) {
    RunningWindow w;
    HWND window = w.program.window.window();
    // The DPI is written into the test report, so a failing pixel count can be read against the
    // scale it was drawn at.
    const UINT dpi = GetDpiForWindow(window);
    RecordProperty("dpi", static_cast<int>(dpi));
    RECT client{};
    GetClientRect(window, &client);
    // GetClientRect always puts the origin at 0,0, so right and bottom are the client width and
    // height. Every comparison allows one pixel either way for rounding in the conversion from
    // twips.
    EXPECT_NEAR(client.right, twipsToPixels(kClientWidthTwips, dpi), 1);
    EXPECT_NEAR(client.bottom, twipsToPixels(kClientHeightTwips, dpi), 1);
    for (const ControlDescription& d : kFormControls) {
        const TwipsRect want = placeInClientArea(d.control);
        const RECT got = inClientArea(window, w.hwnd(d.control));
        const char* name = controlName(d.control).data();
        EXPECT_NEAR(got.left, twipsToPixels(want.left, dpi), 1) << name;
        EXPECT_NEAR(got.top, twipsToPixels(want.top, dpi), 1) << name;
        EXPECT_NEAR(got.right - got.left, twipsToPixels(want.width, dpi), 1) << name;
        EXPECT_NEAR(got.bottom - got.top, twipsToPixels(want.height, dpi), 1) << name;
    }
    // Centred on its monitor's work area.
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless cbSize is set first.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT outer{};
    GetWindowRect(window, &outer);
    const RECT& work = monitor.rcWork;
    // Centred means equal margins. For example, a work area spanning 0 to 1920 and a window
    // spanning 460 to 1460 leave 460 pixels on each side.
    EXPECT_NEAR(outer.left - work.left, work.right - outer.right, 1);
    EXPECT_NEAR(outer.top - work.top, work.bottom - outer.bottom, 1);
}

// Whether `font` has a glyph for every character of `text`.
bool drawsEveryCharacter(HFONT font, const std::wstring& text, std::wstring& face) {
    // The font is selected into a screen DC so that GetTextFaceW names the face actually in use,
    // which is reported on failure.
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, name);
    face = name;
    // With GGI_MARK_NONEXISTING_GLYPHS, a character the font lacks comes back as index 0xFFFF,
    // which is what the final search looks for.
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    // The DC's previous object is restored before the DC is released.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

TEST(Win32WindowLook, EveryCaptionIsDrawnInAFontWithItsChineseGlyphs) {
    RunningWindow w;
    w.clickCategory(1);  // all three fields shown
    for (const ControlDescription& d : kFormControls) {
        HWND control = w.hwnd(d.control);
        auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr) << controlName(d.control);
        std::wstring text = widen(w.text(d.control));
        // The list box is checked against this fixed string instead of its own text.
        if (d.control == Control::lItem) {
            text = L"管道工字钢槽钢等边角钢不等边角钢扁钢圆钢方钢六角钢六角中空钢钢板钢丝";
        }
        std::wstring face;
        // `face` is filled in by the call before the message is built, so a failure names the face
        // that lacked a glyph.
        EXPECT_TRUE(drawsEveryCharacter(font, text, face))
            << controlName(d.control) << " in " << narrow(face);
    }
}

// A picture of the window as it stands, as a BMP file, for a person to look at.
void saveScreenshot(HWND window, const std::string& path) {
    // The copy comes from the screen, so the picture shows whatever is on top within the window's
    // outer rectangle, frame included.
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // The bitmap is deselected from the memory DC before GetDIBits, which requires that the bitmap
    // not be selected into a DC.
    SelectObject(memory, previous);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    // A positive height makes the pixel data bottom-up, the row order BMP files store.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    // Each row is padded to a multiple of 4 bytes. For example, a width of 101 pixels gives 303
    // bytes, rounded up to 304.
    const auto stride = static_cast<DWORD>((width * 3 + 3) & ~3);
    std::vector<char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // At 24 bits there is no colour table, so the pixels start right after the two headers.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// The picture lands in the build folder as metalweight-<dpi>dpi.bmp.
TEST(Win32WindowLook, PictureWithAnIBeamOfHeight180) {
    RunningWindow w;
    // The DPI is part of the file name, so runs at different scales keep separate pictures.
    const std::string path = std::string(kPictureFolder) + "/metalweight-" +
                             std::to_string(GetDpiForWindow(w.program.window.window())) + "dpi.bmp";
    w.clickCategory(1);
    w.pickFromList(Control::comvalue1, 5);
    // The test waits until the result field shows this value, so the picture shows a finished
    // calculation.
    ASSERT_TRUE(w.waitFor([&] { return w.text(Control::Tretunval) == "24.0966"; }));
    w.settle();
    saveScreenshot(w.program.window.window(), path);
    // Opening with ios::ate puts the position at the end, so tellg gives the file's size. More
    // than 1000 bytes means pixels were written, not just the headers.
    std::ifstream written(path, std::ios::binary | std::ios::ate);
    EXPECT_GT(written.tellg(), 1000);
}

}  // namespace
}  // namespace metalweight::win32
