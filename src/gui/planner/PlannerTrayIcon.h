#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSystemTrayIcon;

namespace corvane {

// The planner's own notification-area icon: a left or right click on it is one signal. Where the desktop
// has no tray nothing is shown and isShown() stays false.
class PlannerTrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit PlannerTrayIcon(const QString& tip);
    ~PlannerTrayIcon() override;

    bool isShown() const;
    void remove();

signals:
    void clicked();

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

} // namespace corvane
