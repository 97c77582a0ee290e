#pragma once

#include <QString>

class QWidget;

namespace corvane {

// The unsaved-changes question the editors share: "The clip has been edited." with "Save Changes" (true)
// and "Abandon Changes" (false). Its caption is the program's title.
bool askSaveChanges(QWidget* parent, const QString& title, bool keepOnTop = false);

} // namespace corvane
