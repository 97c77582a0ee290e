#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>

#include <memory>

class QSystemTrayIcon;

namespace corvane {

// The notification-area icon with its menu. Where the desktop has no tray nothing is shown, and the
// main window stays reachable through the task bar.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    static bool isAvailable();
    static QIcon programIcon();

    // Fills the record: icon and tip. The tip is the product word alone, in every edition.
    void prepare();
    void add();
    void remove();
    bool isShown() const;

    // The tray menu offers the eight ordinary views.
    static constexpr int TrayViews = 8;

signals:
    void activated();
    void menuAboutToShow();
    void viewRequested(int viewIndex);
    void resetCurrentViewPositionRequested();
    void resetAllViewPositionsRequested();
    void resetEditorPositionRequested();
    void resetPlannerPositionRequested();
    void exitRequested();

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    QMenu m_menu;
};

} // namespace corvane
