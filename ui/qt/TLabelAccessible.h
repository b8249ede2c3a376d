#pragma once

#include <QAccessibleWidget>

namespace trelvane {

class TLabel;

// What assistive technology sees of a label: its text as the name, its hint as the
// description, the caption whose buddy it is as its label and, when something listens to its
// clicks, a press action that clicks it, with its key, so that the click needs no mouse.
class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TLabel* label);

    // For QAccessible::installFactory: an interface for every TLabel, none for anything else.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

private:
    TLabel* Label() const;
};

} // namespace trelvane
