/*
 * Puts a planner icon in the system tray, drawn at run time, and reports clicks on it through a
 * single clicked signal. When the platform has no system tray, the icon is never created, so
 * isShown returns false and remove does nothing. Otherwise the icon shows at construction and the
 * destructor hides it.
 */
#include "gui/planner/PlannerTrayIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace corvane {

namespace {

// A calendar leaf in the window colours: our own icon, no file needed.
QIcon plannerIcon()
{
    // Draws a 32-by-32 transparent pixmap: a rounded white page with a coloured band along its top
    // and a grid of three by four small day marks.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 110), 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(4, 6, 24, 23), 3, 3);
    painter.setBrush(QColor(200, 60, 60));
    painter.drawRect(QRectF(4, 6, 24, 7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 60, 110));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            painter.drawRect(QRectF(8 + column * 5, 16 + row * 4, 3, 2));
        }
    }
    return QIcon(pixmap);
}

} // namespace

PlannerTrayIcon::PlannerTrayIcon(const QString& tip)
{
    // Without a tray, m_icon stays null and no signal is ever emitted.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    m_icon = std::make_unique<QSystemTrayIcon>(plannerIcon());
    m_icon->setToolTip(tip);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A left click and a context-menu request both count as a click. Other activations, such
        // as a double click, are ignored.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context) {
            emit clicked();
        }
    });
    m_icon->show();
}

PlannerTrayIcon::~PlannerTrayIcon()
{
    remove();
}

bool PlannerTrayIcon::isShown() const
{
    return m_icon && m_icon->isVisible();
}

void PlannerTrayIcon::remove()
{
    if (m_icon) {
        m_icon->hide();
    }
}

} // namespace corvane
