/*
 * Announces the history graph as a chart and leaves the other answers to QAccessibleWidget; Create
 * makes one for a widget whose class name matches and otherwise returns null.
 */
#include "ui/qt/THistoryGraphAccessible.h"

#include "ui/qt/THistoryGraph.h"

namespace trelvane {

THistoryGraphAccessible::THistoryGraphAccessible(THistoryGraph* graph)
    : QAccessibleWidget(graph, QAccessible::Chart) {}

QAccessibleInterface* THistoryGraphAccessible::Create(const QString& className, QObject* object) {
    if (className == QLatin1String(THistoryGraph::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new THistoryGraphAccessible(static_cast<THistoryGraph*>(object));
    }
    return nullptr;
}

} // namespace trelvane
