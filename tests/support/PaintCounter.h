#pragma once
// Counts the paint events of the widgets it is installed on.
#include <QEvent>
#include <QObject>

namespace brevanto::test {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace brevanto::test
