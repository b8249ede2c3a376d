/*
 * Presents a gauge as a progress bar, reading the value from the widget at each request so that no
 * copy can go stale. Create makes the object, and interface_cast hands out its value interface,
 * through which the value and its limits are read.
 */
#include "ui/qt/TGaugeAccessible.h"

#include "ui/GaugeRule.h"
#include "ui/qt/TGauge.h"

namespace trelvane {

TGaugeAccessible::TGaugeAccessible(TGauge* gauge)
    : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

QAccessibleInterface* TGaugeAccessible::Create(const QString& className, QObject* object) {
    if (className == QLatin1String(TGauge::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new TGaugeAccessible(static_cast<TGauge*>(object));
    }
    return nullptr;
}

void* TGaugeAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        // Cast to the value base first, whose address differs from that of the whole object; a
        // bare this would be misread.
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

const TGauge* TGaugeAccessible::Gauge() const {
    return static_cast<const TGauge*>(object());
}

QVariant TGaugeAccessible::currentValue() const {
    return Gauge()->Progress();
}

void TGaugeAccessible::setCurrentValue(const QVariant&) {
    // Only the monitor sets the gauge.
}

QVariant TGaugeAccessible::maximumValue() const {
    return GaugeMaxValue;
}

QVariant TGaugeAccessible::minimumValue() const {
    return GaugeMinValue;
}

QVariant TGaugeAccessible::minimumStepSize() const {
    return 1;
}

} // namespace trelvane
