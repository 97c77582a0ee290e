#pragma once

#include "foundation/TxtOptions.h"

#include <QString>

#include <optional>

namespace corvane {

class DataFiles;

// AutoClean.dat (the automatic clean-up record) and the Txt records of Views2.dat.
class TxtOptionsFiles
{
public:
    static inline const QString AutoCleanFile = QStringLiteral("AutoClean.dat");

    TxtOptionsFiles(DataFiles& files, QString dataFolder);

    // Start-up: a file of the wrong length is replaced by the record held in memory. The record read back has
    // AutoStrip 0, so the automatic clean-up is off at every start although the file keeps its value.
    TxtOptions loadAutoClean(const TxtOptions& inMemory = {});
    void saveAutoClean(const TxtOptions& record);

    void saveViewTxt(int viewIndex, const TxtOptions& record);
    // Writes one option of the current view's record into the records of views 0..7; the two special views
    // keep their own.
    void saveOptionToOrdinaryViews(TxtOptions::Option option, const TxtOptions& current);

private:
    DataFiles& m_files;
    QString m_dataFolder;
};

// The option of a key of the clean-up dialogs ("eml", "html", "ascii", ...).
std::optional<TxtOptions::Option> txtOptionFromKey(const QString& key);
QString txtOptionKey(TxtOptions::Option option);

} // namespace corvane
