/*
 * Reads, repairs and writes the options file and the two per-view files of one data folder through
 * DataFiles. Each view file is a fixed-length array of records indexed by view. A file of the
 * wrong length is rebuilt whole with defaults before a record is read. Later, single records or
 * fields are patched in place at viewIndex times the record size. Loaded records pass through
 * applyLoadRules, and saving turns the cell-number flag back into KeyboardMethod 4.
 */
#include "foundation/Settings.h"

#include "foundation/DataFiles.h"

namespace corvane {

namespace {

// Booleans are stored as 0 or -1; any other value takes the fallback.
void boolean(std::int16_t& field, std::int16_t fallback)
{
    if (field != 0 && field != -1) {
        field = fallback;
    }
}

// A size larger than the screen becomes the screen size less 1000 twips, and anything under 2200
// then rises to 2200. For a 1500-twip screen, 1800 becomes 500 and then 2200.
void limitSize(std::int32_t& size, int screenSize)
{
    if (size > screenSize) {
        size = screenSize - 1000;
    }
    if (size < 2200) {
        size = 2200;
    }
}

} // namespace

Settings::Settings(DataFiles& files, QString dataFolder)
    : m_files(files)
    , m_dataFolder(std::move(dataFolder))
{ }

OptionsRecord Settings::loadOptions()
{
    const QString path = m_dataFolder + OptionsFile;
    const QByteArray bytes = m_files.read(path);
    OptionsRecord options = OptionsRecord::decode(bytes);
    if (bytes.size() != OptionsRecord::Size || options.version != QLatin1String(OptionsRecord::CurrentVersion)) {
        // An old file with content is an upgrade: its user has seen the welcome already.
        const bool hadContent = !bytes.isEmpty();
        options = OptionsRecord::defaults(options);
        // A missing or empty file gives 0, so the welcome shows.
        options.firstRunDone = hadContent ? 1 : 0;
        m_files.write(path, options.encode());
    }
    options.applyLoadRules();
    return options;
}

void Settings::saveOptions(const OptionsRecord& options)
{
    m_files.write(m_dataFolder + OptionsFile, options.encode());
}

void Settings::resetGeometry(ViewRecord& record, const ScreenArea& screen)
{
    const QSize size(ViewRecord::DefaultWidth, ViewRecord::DefaultHeight);
    const QPoint topLeft = centredOnScreen(screen, size);
    record.winTop = topLeft.y();
    record.winLeft = topLeft.x();
    record.winHeight = size.height();
    record.winWidth = size.width();
}

QByteArray Settings::defaultViewsFile(const ScreenArea& screen) const
{
    const QPoint centred = centredOnScreen(screen, QSize(ViewRecord::DefaultWidth, ViewRecord::DefaultHeight));
    QByteArray bytes;
    for (int view = 0; view < ViewRecord::Count; ++view) {
        bytes.append(ViewRecord::defaults(view, centred).encode());
    }
    return bytes;
}

void Settings::applyLoadRules(int viewIndex,
                              ViewRecord& r,
                              bool& cellNumbers,
                              bool& geometryReset,
                              const ScreenArea& screen)
{
    boolean(r.onTop, 0);
    boolean(r.autoMinimize, 0);
    boolean(r.clipsVertical, -1);
    boolean(r.latestFirst, -1);
    boolean(r.bff, 0);
    boolean(r.bNet, -1);
    boolean(r.bEmail, -1);
    boolean(r.bDial, 0);
    boolean(r.bRunOpen, -1);
    boolean(r.bTxt, 0);
    boolean(r.bUcLc, 0);
    boolean(r.bDos, 0);

    if (r.markerCell < 1 || r.markerCell > 558) {
        r.markerCell = 1;
    }

    if (r.keyboardMethod < 0 || r.keyboardMethod > 4) {
        r.keyboardMethod = 0;
    }
    // Method 4 on disk stands for method 1 with cell numbers shown. The hot-key view gets method 1
    // without numbers, and saveView writes 4 back only when the flag is set.
    cellNumbers = false;
    if (r.keyboardMethod == 4) {
        r.keyboardMethod = 1;
        cellNumbers = viewIndex != ViewRecord::HotKeyView;
    }

    geometryReset = false;
    // Geometry is reset before limitSize runs, so a reset record is still clamped to the primary
    // screen.
    if (!overlapsVirtualScreen(screen, r.winLeft, r.winTop, r.winWidth, r.winHeight)) {
        resetGeometry(r, screen);
        geometryReset = true;
    }

    if (r.viewerOption < 0 || r.viewerOption > 4) {
        r.viewerOption = 2;
    }
    // The viewer is tested at the fixed preview size.
    if (!overlapsVirtualScreen(screen, r.viewerLeft, r.viewerTop, PreviewWidth, PreviewHeight)) {
        r.viewerTop = 60;
        r.viewerLeft = 60;
    }

    limitSize(r.winHeight, screen.primary.height());
    limitSize(r.winWidth, screen.primary.width());

    // Sheets up to 21, and 98 and 99, are kept; any other number goes to sheet 0.
    if (!(r.sheet <= 21 || r.sheet == 98 || r.sheet == 99)) {
        r.sheet = 0;
    }

    if (ViewRecord::isSpecialView(viewIndex)) {
        r.resetSpecialLayout(viewIndex);
    }
}

LoadedView Settings::loadView(int viewIndex, const ScreenArea& screen)
{
    LoadedView loaded;

    const QString views2 = m_dataFolder + Views2File;
    QByteArray txtBytes = m_files.read(views2);
    // Views2.dat is handled before Views.dat is read. A file of the wrong length is replaced
    // whole, dropping every view's record in it, and is written back at once.
    if (txtBytes.size() != TxtOptions::ViewsFileSize) {
        txtBytes.clear();
        for (int view = 0; view < ViewRecord::Count; ++view) {
            txtBytes.append(TxtOptions::viewDefaults().encode());
        }
        m_files.write(views2, txtBytes);
    }
    loaded.txt = TxtOptions::decode(txtBytes.mid(viewIndex * TxtOptions::Size, TxtOptions::Size));
    // autoStrip is cleared on every load, whatever was saved.
    loaded.txt.autoStrip = 0;

    const QString views = m_dataFolder + ViewsFile;
    QByteArray viewBytes = m_files.read(views);
    if (viewBytes.size() != ViewRecord::FileSize) {
        viewBytes = defaultViewsFile(screen);
        m_files.write(views, viewBytes);
    }
    loaded.record = ViewRecord::decode(viewBytes.mid(viewIndex * ViewRecord::Size, ViewRecord::Size));
    applyLoadRules(viewIndex, loaded.record, loaded.cellNumbers, loaded.geometryReset, screen);
    return loaded;
}

ViewRecord Settings::readView(int viewIndex)
{
    const QByteArray bytes = m_files.read(m_dataFolder + ViewsFile);
    return ViewRecord::decode(bytes.mid(viewIndex * ViewRecord::Size, ViewRecord::Size));
}

void Settings::writeView(int viewIndex, const ViewRecord& record)
{
    m_files.patch(m_dataFolder + ViewsFile, static_cast<qint64>(viewIndex) * ViewRecord::Size, record.encode());
}

void Settings::saveView(int viewIndex, const ViewRecord& record, bool cellNumbers)
{
    ViewRecord onDisk = record;
    // The change is made to a copy, so the caller's record keeps method 1 in memory.
    if (cellNumbers && onDisk.keyboardMethod == 1) {
        onDisk.keyboardMethod = 4;
    }
    writeView(viewIndex, onDisk);
}

void Settings::saveTxtOptions(int viewIndex, const TxtOptions& txt)
{
    m_files.patch(m_dataFolder + Views2File, static_cast<qint64>(viewIndex) * TxtOptions::Size, txt.encode());
}

void Settings::writeTxtOptionToOrdinaryViews(TxtOptions::Option option, const TxtOptions& current)
{
    // Each option is one byte at its own offset in the Txt record, so only that byte is patched,
    // as 1 or 0.
    const QByteArray value(1, static_cast<char>(current.isOn(option) ? 1 : 0));
    // Only views 0..7 are written; the other views keep their own value.
    for (int view = 0; view < 8; ++view) {
        m_files.patch(m_dataFolder + Views2File, static_cast<qint64>(view) * TxtOptions::Size + option, value);
    }
}

void Settings::writeFieldToOrdinaryViews(ViewField field, const ViewRecord& current, bool cellNumbers)
{
    ViewRecord source = current;
    if (cellNumbers && source.keyboardMethod == 1) {
        source.keyboardMethod = 4;
    }
    // Each record is read, changed in one field and written back, so every other field of each
    // view stays as it is on disk.
    for (int view = 0; view < 8; ++view) {
        ViewRecord record = readView(view);
        copyViewField(field, source, record);
        writeView(view, record);
    }
}

void Settings::resetAllViewGeometry(const ScreenArea& screen)
{
    for (int view = 0; view < 8; ++view) {
        ViewRecord record = readView(view);
        resetGeometry(record, screen);
        writeView(view, record);
    }
}

void Settings::writePositionToAllViews(QPoint topLeft, QSize size)
{
    for (int view = 0; view < ViewRecord::Count; ++view) {
        ViewRecord record = readView(view);
        record.winTop = topLeft.y();
        record.winLeft = topLeft.x();
        // Special views take the position but keep the default size.
        if (ViewRecord::isSpecialView(view)) {
            record.winHeight = ViewRecord::DefaultHeight;
            record.winWidth = ViewRecord::DefaultWidth;
        } else {
            record.winHeight = size.height();
            record.winWidth = size.width();
        }
        writeView(view, record);
    }
}

} // namespace corvane
