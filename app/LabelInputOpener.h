#pragma once
// Carries out where a dimension label leads on the real pages: opens the
// side panel (its expand handler runs), collapses the position panel for the
// drawing tab's labels, then sets the list, the ticks, the grid cell and the
// focus that the target names. Controls are found by their names among the
// controls docked into the panel.

#include "drawing/DimensionLabels.h"

#include <functional>

class QWidget;

namespace brevanto {

class CategoryPanel;
struct DesignState;

class LabelInputOpener : public LabelTargetExecutor {
public:
    LabelInputOpener(DesignState& ds, std::function<CategoryPanel*(int)> panel);
    void Execute(const LabelTarget& target) override;

private:
    DesignState& ds_;
    std::function<CategoryPanel*(int)> panel_;
};

} // namespace brevanto
