#pragma once

#include "ui/GaugeColours.h"

#include <cstdint>
#include <vector>

#include <windows.h>

namespace trelvane::test {

// What the screen shows of a window's client area, its child windows included, read back
// from the window's DC once every paint asked for has been done. The caret is hidden first:
// it blinks on its own clock.
class TWindowPicture {
public:
    explicit TWindowPicture(HWND window) {
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::HideCaret(nullptr);
        RECT client{};
        ::GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        const HDC screen = ::GetDC(window);
        const HDC copy = ::CreateCompatibleDC(screen);
        void* bits = nullptr;
        const HBITMAP picture = ::CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ previous = ::SelectObject(copy, picture);
        ::BitBlt(copy, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
        ::GdiFlush();
        const auto* read = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(read, read + pixels_.size());
        ::SelectObject(copy, previous);
        ::DeleteObject(picture);
        ::DeleteDC(copy);
        ::ReleaseDC(window, screen);
        ::ShowCaret(nullptr);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

    TRgb At(int x, int y) const {
        const std::uint32_t pixel =
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)];
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)};
    }

    // FNV-1a over the size and every pixel: equal pictures give equal digests.
    std::uint64_t Digest() const {
        std::uint64_t digest = 14695981039346656037ULL;
        const auto mix = [&digest](std::uint32_t word) {
            for (int shift = 0; shift < 32; shift += 8) {
                digest = (digest ^ ((word >> shift) & 0xFF)) * 1099511628211ULL;
            }
        };
        mix(static_cast<std::uint32_t>(width_));
        mix(static_cast<std::uint32_t>(height_));
        for (const std::uint32_t pixel : pixels_) {
            mix(pixel & 0xFFFFFF);
        }
        return digest;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// A picture of width x height pixels in memory for a control to draw into, first filled with
// a colour no control uses, so that a pixel left out shows.
class TMemoryPicture {
public:
    TMemoryPicture(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_ = ::CreateCompatibleDC(nullptr);
        bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous_ = ::SelectObject(dc_, bitmap_);
        Fill(RGB(1, 2, 3));
    }
    ~TMemoryPicture() {
        ::SelectObject(dc_, previous_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    TMemoryPicture(const TMemoryPicture&) = delete;
    TMemoryPicture& operator=(const TMemoryPicture&) = delete;

    void Fill(COLORREF colour) const {
        const HBRUSH brush = ::CreateSolidBrush(colour);
        const RECT all{0, 0, width_, height_};
        ::FillRect(dc_, &all, brush);
        ::DeleteObject(brush);
    }
    HDC Dc() const { return dc_; }
    COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y); }

private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

} // namespace trelvane::test
