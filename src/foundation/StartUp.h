#pragma once

#include "foundation/DataFolder.h"

namespace corvane {

struct AppContext;
class SingleInstance;
class StartUpSteps;
class ViewSteps;

enum class StartUpResult { Running, AnotherInstanceRuns, Refused };

// Start-up in its fixed order: platform, product name, screen scale, data folder, settings, the single
// instance test, the main window and everything it needs, the view, the tray icon, and the first-start
// welcome. With context.restartFlag set the sequence re-runs after a change of the list font.
StartUpResult
runStartUp(AppContext& context, const FolderEnvironment& environment, SingleInstance& instance, StartUpSteps& steps);

// Makes the current view effective. Called at start-up and whenever the user switches views.
void applyView(AppContext& context, ViewSteps& steps);

// Puts the default window geometry into the current view (one) or into views 1..8 (all).
void resetViewGeometry(AppContext& context, bool all);

} // namespace corvane
