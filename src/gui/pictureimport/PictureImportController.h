#pragma once

#include "capture/CapturePause.h"

#include <QObject>

#include <optional>

namespace corvane {

struct AppContext;
struct MainServices;
class MainWindow;
class ViewController;

// "Import Pictures as Clips": the Graphics Import window on the current sheet, with capturing held while
// clips are written and the sheet shown again afterwards.
class PictureImportController : public QObject
{
    Q_OBJECT

public:
    PictureImportController(AppContext& context, MainServices& services, MainWindow& window, ViewController& views);

    // Only a named sheet (A to T) takes imported pictures.
    bool canImport() const;
    void open();

private:
    AppContext& m_context;
    MainServices& m_services;
    MainWindow& m_window;
    std::optional<CapturePause> m_pause;
};

} // namespace corvane
