#pragma once

#include "ui/GaugeColours.h"
#include "ui/Schemes.h"

#include <QPalette>
#include <QTest>

namespace trelvane::test {

inline QColor ColourOf(TRgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

inline TRgb RgbOf(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

// The roles the other controls draw with, as each scheme's desktop gives them: the etched
// frame's light line, the edit box's and the check box's inside and their text. Breeze
// Dark's as Qt's KDE theme makes them from Plasma 5.27's colours (its light line is the
// button darkened by half), qt6ct's "darker" from its file; the high-contrast ones give the
// frame a white line, as the desktop's own palette does.
struct TControlRoles {
    const char* scheme;
    TRgb light;
    TRgb base;
    TRgb text;
};
inline constexpr TControlRoles ControlRoles[] = {
    {"linux_default", Hex(0xffffff), Hex(0xffffff), Hex(0x000000)},
    {"high_contrast_white", Hex(0xffffff), Hex(0xffffff), Hex(0x000000)},
    {"high_contrast_black", Hex(0xffffff), Hex(0x000000), Hex(0xffffff)},
    {"breeze_dark", Hex(0x141618), Hex(0x1b1e20), Hex(0xfcfcfc)},
    {"qt6ct_darker", Hex(0x979797), Hex(0x3d3d3d), Hex(0xffffff)},
};

// The scheme's roles in every colour group, the rest as Qt's default palette has them.
inline QPalette PaletteOf(const TScheme& scheme) {
    QPalette palette;
    palette.setColor(QPalette::Window, ColourOf(scheme.window));
    palette.setColor(QPalette::WindowText, ColourOf(scheme.windowText));
    palette.setColor(QPalette::Button, ColourOf(scheme.button));
    palette.setColor(QPalette::Dark, ColourOf(scheme.buttonShadow));
    palette.setColor(QPalette::Highlight, ColourOf(scheme.highlight));
    return palette;
}

// A Linux scheme's palette with the other controls' roles too.
inline QPalette PaletteOf(const SchemeCase& scheme) {
    QPalette palette = PaletteOf(scheme.scheme);
    for (const TControlRoles& roles : ControlRoles) {
        if (QByteArray(roles.scheme) == scheme.name) {
            palette.setColor(QPalette::Light, ColourOf(roles.light));
            palette.setColor(QPalette::Base, ColourOf(roles.base));
            palette.setColor(QPalette::Text, ColourOf(roles.text));
        }
    }
    return palette;
}

// The Linux schemes, one row each, as QtTest data of a column "scheme".
inline void AddLinuxSchemes() {
    QTest::addColumn<SchemeCase>("scheme");
    for (const SchemeCase& c :
         {LinuxDefault, HighContrastWhite, HighContrastBlack, BreezeDark, Qt6ctDarker}) {
        QTest::newRow(c.name) << c;
    }
}

} // namespace trelvane::test

Q_DECLARE_METATYPE(trelvane::test::SchemeCase)
