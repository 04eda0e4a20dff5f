/*
 * Maps object names to controls through weak pointers, so a destroyed control is found as nullptr,
 * like an unknown name.
 */
#include "widgets/NamedControls.h"

namespace brevanto {

void NamedControls::add(QObject* control)
{
    if (control && !control->objectName().isEmpty())
        byName_.insert(control->objectName(), control);
}

QObject* NamedControls::find(const QString& name) const
{
    const auto it = byName_.constFind(name);
    return it == byName_.constEnd() ? nullptr : it->data();
}

} // namespace brevanto
