/*
 * A modal font picker: it lists installed families chosen through offeredFonts, previews the
 * current one, and stores the picked name in m_chosen before accepting. A row change restarts a
 * single-shot timer, so the sample is redrawn only after SampleDelayMs without further movement. A
 * click redraws at once. Cancel leaves m_chosen empty.
 */
#include "gui/texteditor/FontNameForm.h"

#include "texteditor/FontChoice.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

FontNameForm::FontNameForm(const QString& current, bool bold, QWidget* parent)
    : QDialog(parent)
    , m_bold(bold)
{
    setWindowTitle(QStringLiteral("Font"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    // The predicate passes families that are not private and that support the Latin writing
    // system.
    m_list->addItems(offeredFonts(QFontDatabase::families(), [](const QString& family) {
        return !QFontDatabase::isPrivateFamily(family)
            && QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
    }));
    layout->addWidget(m_list, 1);
    m_sample = new QLabel(QStringLiteral("Example\nABCD 1234 abcd"), this);
    m_sample->setTextFormat(Qt::PlainText);
    m_sample->setMinimumHeight(60);
    layout->addWidget(m_sample);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* reset = new QPushButton(QStringLiteral("Reset Default"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(reset);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // MatchFixedString compares the whole name without regard to case. An unknown current name
    // falls back to the first row, and an empty list leaves nothing selected.
    const QList<QListWidgetItem*> found = m_list->findItems(current, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        m_list->setCurrentItem(found.front());
    } else if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
    }
    // Runs before the connections so the starting selection gets its sample at once.
    showSample();
    m_sampleTimer.setSingleShot(true);
    m_sampleTimer.setInterval(SampleDelayMs);
    connect(&m_sampleTimer, &QTimer::timeout, this, &FontNameForm::showSample);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { m_sampleTimer.start(); });
    connect(m_list, &QListWidget::itemClicked, this, &FontNameForm::showSample);
    connect(ok, &QPushButton::clicked, this, [this] {
        // With no current item, such as an empty list, OK does nothing and the dialog stays open.
        if (m_list->currentItem()) {
            choose(m_list->currentItem()->text());
        }
    });
    // Reset Default closes with DefaultFont even when that family is not in the list.
    connect(reset, &QPushButton::clicked, this, [this] { choose(DefaultFont); });
    connect(cancel, &QPushButton::clicked, this, &FontNameForm::reject);
}

void FontNameForm::choose(const QString& name)
{
    m_chosen = name;
    accept();
}

void FontNameForm::showSample()
{
    // The sample uses 12 pt and the bold setting passed to the constructor.
    if (!m_list->currentItem()) {
        return;
    }
    QFont font(m_list->currentItem()->text());
    font.setPointSize(12);
    font.setBold(m_bold);
    m_sample->setFont(font);
}

} // namespace corvane
