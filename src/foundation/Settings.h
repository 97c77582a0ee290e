#pragma once

#include "foundation/OptionsRecord.h"
#include "foundation/ScreenGeometry.h"
#include "foundation/TxtOptions.h"
#include "foundation/ViewRecord.h"

#include <QString>

namespace corvane {

class DataFiles;

// A view as it is made current: the record with its load rules applied, the cell-number flag that
// KeyboardMethod 4 on disk stands for, and the view's Txt-button record.
struct LoadedView
{
    ViewRecord record;
    bool cellNumbers = false;
    bool geometryReset = false;
    TxtOptions txt;
};

// ClipHollin.def, Views.dat and Views2.dat of one data folder.
class Settings
{
public:
    static inline const QString OptionsFile = QStringLiteral("ClipHollin.def");
    static inline const QString ViewsFile = QStringLiteral("Views.dat");
    static inline const QString Views2File = QStringLiteral("Views2.dat");
    // The preview window's size in twips, for the test that keeps it on a screen.
    static constexpr int PreviewWidth = 4980;
    static constexpr int PreviewHeight = 3405;

    Settings(DataFiles& files, QString dataFolder);

    // Reads the options; a wrong length or version recreates the file with defaults.
    OptionsRecord loadOptions();
    void saveOptions(const OptionsRecord& options);

    // Reads the view's Txt record and its view record, rebuilding either file when its length is wrong.
    LoadedView loadView(int viewIndex, const ScreenArea& screen);
    // Writes the view's record in place; the cell-number flag turns method 1 into 4 on disk.
    void saveView(int viewIndex, const ViewRecord& record, bool cellNumbers);
    void saveTxtOptions(int viewIndex, const TxtOptions& txt);
    // Writes one option of the current view's Txt record into the records of views 1..8.
    void writeTxtOptionToOrdinaryViews(TxtOptions::Option option, const TxtOptions& current);

    // Writes one field of the current view into views 1..8.
    void writeFieldToOrdinaryViews(ViewField field, const ViewRecord& current, bool cellNumbers);
    // Writes the default size centred on the screen into views 1..8.
    void resetAllViewGeometry(const ScreenArea& screen);
    // "Reset All View Positions": the same position for all ten views; views 1..8 also take the size.
    void writePositionToAllViews(QPoint topLeft, QSize size);

    // The record a view is given when its geometry is reset: the default size, centred.
    static void resetGeometry(ViewRecord& record, const ScreenArea& screen);
    // Applies the load rules of a view record in their order.
    static void
    applyLoadRules(int viewIndex, ViewRecord& record, bool& cellNumbers, bool& geometryReset, const ScreenArea& screen);

private:
    ViewRecord readView(int viewIndex);
    void writeView(int viewIndex, const ViewRecord& record);
    QByteArray defaultViewsFile(const ScreenArea& screen) const;

    DataFiles& m_files;
    QString m_dataFolder;
};

} // namespace corvane
