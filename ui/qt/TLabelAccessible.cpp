/*
 * Gives a TLabel's text, clicks, shortcut and caption to assistive technology. Qt calls Create
 * through the installed factory, and the interface then reads the label afresh at each query
 * instead of keeping a copy. The press action, its key and its execution all depend on
 * IsClickable, so they appear and vanish with the listeners of Click. What the label does not
 * decide goes to QAccessibleWidget.
 */
#include "ui/qt/TLabelAccessible.h"

#include "ui/qt/TLabel.h"

#include <algorithm>

namespace trelvane {

TLabelAccessible::TLabelAccessible(TLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QAccessibleInterface* TLabelAccessible::Create(const QString& className, QObject* object) {
    // The meta-object's name includes the namespace, as does the one Qt passes. The match is what
    // makes the static_cast below valid.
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
    // A name set with setAccessibleName wins over the text; the base class returns it.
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
    // Asked again here, since the last listener may have gone after the client read the action
    // names.
    if (actionName == pressAction() && Label()->IsClickable()) {
        Label()->PerformClick();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList TLabelAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction() && Label()->IsClickable() && !Label()->Shortcut().isEmpty()) {
        return {Label()->Shortcut().toString(QKeySequence::NativeText)};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

// A value with a caption is labelled by the caption alone; the group box around both would
// be read before every figure.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
TLabelAccessible::relations(QAccessible::Relation match) const {
    auto all = QAccessibleWidget::relations(match);
    const auto isCaption = [](const QPair<QAccessibleInterface*, QAccessible::Relation>& r) {
        return r.second == QAccessible::Label && qobject_cast<TLabel*>(r.first->object());
    };
    // Without a caption among the relations, whatever label the base class found stays.
    if (std::any_of(all.begin(), all.end(), isCaption)) {
        all.removeIf(
            [&](const auto& r) { return r.second == QAccessible::Label && !isCaption(r); });
    }
    return all;
}

} // namespace trelvane
