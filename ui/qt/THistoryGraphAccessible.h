#pragma once

#include <QAccessibleWidget>

namespace trelvane {

class THistoryGraph;

// What assistive technology sees of the speed graph: a chart, with the name and the
// description the widget is given.
class THistoryGraphAccessible : public QAccessibleWidget {
public:
    explicit THistoryGraphAccessible(THistoryGraph* graph);

    // For QAccessible::installFactory: an interface for every THistoryGraph, none for
    // anything else.
    static QAccessibleInterface* Create(const QString& className, QObject* object);
};

} // namespace trelvane
