#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace corvane {

// The general options, 532 bytes in ClipHollin.def. Field order is the file order.
struct OptionsRecord
{
    static constexpr int Size = 532;
    static constexpr const char* CurrentVersion = "2.10";

    QString version;
    std::int16_t pasteFileClips = 0;
    std::uint8_t currentSheet = 0;
    std::int16_t pasteMethod = 0;
    std::int16_t edgeTop = 0;
    std::int16_t edgeBottom = 0;
    std::int16_t edgeLeft = 0;
    std::int16_t edgeRight = 0;
    std::int16_t noFullReminder = 1;
    std::int16_t startMinimized = 0;
    std::int16_t picFileCounter = 0;
    std::int16_t hotKeyCode = 0;
    std::int16_t pasteMode = 0;
    std::int16_t firstRunDone = 0;
    QString picTextFontName; // 125 characters on disk
    std::int16_t picTextFontSize = 8;
    std::int16_t picTextBorder = 1;
    std::int16_t picTextTransparent = 0;
    std::int32_t picTextColor = 0;
    std::int32_t picTextBackColor = 0xFFFFFF;
    std::int16_t picTextBold = 0;
    std::int16_t picTextUnderline = 0;
    std::int16_t picTextItalic = 0;
    std::int16_t picTextStrikethru = 0;
    std::int16_t rotateAngle = 45;
    std::int16_t captureSound = -1;
    std::int16_t reduceUnits = 0;
    float reduceWidth = 5.0f;
    std::int32_t shapeColor = 0xFFFF80; // RGB(128, 255, 255)
    std::int32_t shapeGradColor1 = 0;
    std::int32_t shapeGradColor2 = 0x00FFFF; // RGB(255, 255, 0)
    std::int16_t lineWidth = 3;
    std::int16_t shapeKind = 5;
    std::int16_t hotKeyModifier = 0;
    std::uint8_t currentView = 0;
    std::int16_t captureOff = 0;
    std::int16_t historyOff = 0;
    std::int16_t noDeleteConfirm = 0;
    QByteArray listFontName; // 127 bytes on disk, NUL filled when never set
    std::int16_t edgeDelay = 0;
    std::int16_t bulkPasteDelay = 500;
    std::int16_t graphicFromFiles = 0;
    std::int16_t noTrash = 0;
    QString editorFontName; // 125 characters on disk
    std::int16_t editorFontSize = 8;
    std::int16_t editorFontBold = 0;
    std::int16_t editorFontUnderline = 0;
    std::int16_t editorFontItalic = 0;
    std::int16_t editorFontStrikethru = 0;
    std::int16_t editorWindowState = 0;
    std::int32_t editorHeight = 0;
    std::int32_t editorWidth = 0;
    std::int32_t editorTop = 0;
    std::int32_t editorLeft = 0;
    std::int32_t editorMaxTop = 0;
    std::int32_t editorMaxLeft = 0;
    std::uint8_t editorUseTools = 1;
    std::int16_t historyLatestFirst = -1;
    std::int16_t showInTaskbar = -1;
    std::int16_t bookmarkPointer = -1;
    std::int16_t lastUsedPointer = -1;
    std::int16_t plannerStart = 2;
    std::int16_t closeToTray = 0;
    std::int16_t boldFont = 0;
    std::uint8_t cellNumberColors = 0;
    std::uint8_t picturePasteOption = 4;
    std::uint8_t largeButtons = 0;
    std::uint8_t largeGraphicFormat = 0;
    std::uint8_t clipMenuExpanded = 0;
    std::uint8_t encryptOption = 5;
    std::int16_t logonOption = 0;
    std::int16_t logonHelp = -1;

    // The record as written when defaults are created. The "kept" fields (editor top, left and the
    // maximised pair) keep whatever the given record holds.
    static OptionsRecord defaults(const OptionsRecord& kept);
    static OptionsRecord defaults();

    // Decodes as many fields as the bytes hold; missing ones read as zero.
    static OptionsRecord decode(const QByteArray& bytes);
    QByteArray encode() const;

    // The list font with trailing blanks and NULs removed; empty when none is set.
    QString listFont() const;

    // Repairs every out-of-range field alone, booleans first, then the ranges.
    void applyLoadRules();
};

// A colour the window layer accepts: an RGB value, or a system-colour reference (high bit, index 0..24).
bool isAcceptedColor(std::int32_t value);

} // namespace corvane
