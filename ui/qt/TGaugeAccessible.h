#pragma once

#include <QAccessibleWidget>

namespace trelvane {

class TGauge;

// What assistive technology sees of a gauge: a progress bar whose value is the gauge's
// percentage, 0 to 100. The user cannot set it.
class TGaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TGaugeAccessible(TGauge* gauge);

    // For QAccessible::installFactory: an interface for every TGauge, none for anything else.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const TGauge* Gauge() const;
};

} // namespace trelvane
