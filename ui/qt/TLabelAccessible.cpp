#include "ui/qt/TLabelAccessible.h"

#include "ui/qt/TLabel.h"

namespace trelvane {

TLabelAccessible::TLabelAccessible(TLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QAccessibleInterface* TLabelAccessible::Create(const QString& className, QObject* object) {
    if (className == QLatin1String(TLabel::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new TLabelAccessible(static_cast<TLabel*>(object));
    }
    return nullptr;
}

TLabel* TLabelAccessible::Label() const {
    return static_cast<TLabel*>(object());
}

QString TLabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) {
        return Label()->text();
    }
    return QAccessibleWidget::text(t);
}

QStringList TLabelAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (Label()->IsClickable()) {
        names.prepend(pressAction());
    }
    return names;
}

void TLabelAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() && Label()->IsClickable()) {
        Label()->PerformClick();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace trelvane
