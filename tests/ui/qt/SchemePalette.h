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
