/*
 * Converts the 532-byte general-options record between its fixed on-disk layout and OptionsRecord,
 * and repairs what was read. decode and encode walk the fields in the same order through
 * ByteReader and ByteWriter, so a field added to one must be added to the other at the same place.
 * After decode, applyLoadRules replaces each out-of-range value with a fallback, one field at a
 * time. defaults builds a fresh record that keeps only the editor's position fields from the
 * record it is given.
 */
#include "foundation/OptionsRecord.h"

#include "foundation/ByteIO.h"

#include <cmath>

namespace corvane {

namespace {

// Fixed widths of the font-name fields within the record.
constexpr int FontNameWidth = 125;
constexpr int ListFontWidth = 127;

// Flags are stored as 0 or -1; any other value, such as 1, takes the fallback.
void boolean(std::int16_t& field, std::int16_t fallback)
{
    if (field != 0 && field != -1) {
        field = fallback;
    }
}

// Replaces a value outside low..high (both ends included) with fallback; byte fields are promoted
// to int, so 255 compares as 255.
template <typename T>
void range(T& field, int low, int high, T fallback)
{
    if (field < low || field > high) {
        field = fallback;
    }
}

QString trimRight(QString text)
{
    // Padding of blanks or NULs is stripped from the end only, so a leading blank stays.
    while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QChar(0))) {
        text.chop(1);
    }
    return text;
}

bool isHotKeyCode(int code)
{
    // Accepts 0, 1..12, 65..90 and exactly two other codes; applyLoadRules turns anything else
    // into 0.
    return code == 0 || (code >= 1 && code <= 12) || (code >= 65 && code <= 90) || code == 191 || code == 220;
}

} // namespace

bool isAcceptedColor(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // Plain RGB has a zero top byte, so 0x00FFFF80 passes.
    if ((bits & 0xFF000000u) == 0) {
        return true;
    }
    // A reference needs the top byte 0x80, zero middle bytes and an index of at most 24:
    // 0x80000018 passes, while 0x80000019 and 0x01000000 do not.
    return (bits & 0xFFFFFF00u) == 0x80000000u && (bits & 0xFFu) <= 24;
}

OptionsRecord OptionsRecord::defaults(const OptionsRecord& kept)
{
    OptionsRecord record;
    // A new record always carries the current version, whatever kept holds.
    record.version = QString::fromLatin1(CurrentVersion);
    record.picTextFontName = QStringLiteral("MS Sans Serif");
    record.editorFontName = QStringLiteral("MS Sans Serif");
    // NUL-filled as a list font that was never set; listFont() reads this as empty.
    record.listFontName = QByteArray(ListFontWidth, '\0');
    // Only these four fields come from kept; every other field is either the member default or set
    // above.
    record.editorTop = kept.editorTop;
    record.editorLeft = kept.editorLeft;
    record.editorMaxTop = kept.editorMaxTop;
    record.editorMaxLeft = kept.editorMaxLeft;
    return record;
}

OptionsRecord OptionsRecord::defaults()
{
    return defaults(OptionsRecord());
}

OptionsRecord OptionsRecord::decode(const QByteArray& source)
{
    // Cut to 532 bytes, then zero-filled to 532. A 100-byte file gains 432 zero bytes, so the
    // later fields read as 0; any bytes past 532 are ignored.
    QByteArray bytes = source.left(Size);
    bytes.append(QByteArray(Size - bytes.size(), '\0'));
    ByteReader in(bytes);
    OptionsRecord r;
    r.version = QString::fromLatin1(in.raw(4));
    r.pasteFileClips = in.i16();
    r.currentSheet = in.u8();
    r.pasteMethod = in.i16();
    r.edgeTop = in.i16();
    r.edgeBottom = in.i16();
    r.edgeLeft = in.i16();
    r.edgeRight = in.i16();
    r.noFullReminder = in.i16();
    r.startMinimized = in.i16();
    r.picFileCounter = in.i16();
    r.hotKeyCode = in.i16();
    r.pasteMode = in.i16();
    r.firstRunDone = in.i16();
    // Read at the fixed width and trimmed, so the writer's padding is not part of the name.
    r.picTextFontName = trimRight(in.ansi(FontNameWidth));
    r.picTextFontSize = in.i16();
    r.picTextBorder = in.i16();
    r.picTextTransparent = in.i16();
    r.picTextColor = in.i32();
    r.picTextBackColor = in.i32();
    r.picTextBold = in.i16();
    r.picTextUnderline = in.i16();
    r.picTextItalic = in.i16();
    r.picTextStrikethru = in.i16();
    r.rotateAngle = in.i16();
    r.captureSound = in.i16();
    r.reduceUnits = in.i16();
    r.reduceWidth = in.f32();
    r.shapeColor = in.i32();
    r.shapeGradColor1 = in.i32();
    r.shapeGradColor2 = in.i32();
    r.lineWidth = in.i16();
    r.shapeKind = in.i16();
    r.hotKeyModifier = in.i16();
    r.currentView = in.u8();
    r.captureOff = in.i16();
    r.historyOff = in.i16();
    r.noDeleteConfirm = in.i16();
    // Kept raw and untrimmed, so decoding and then encoding writes the same 127 bytes back;
    // listFont() does the trimming.
    r.listFontName = in.raw(ListFontWidth);
    r.edgeDelay = in.i16();
    r.bulkPasteDelay = in.i16();
    r.graphicFromFiles = in.i16();
    r.noTrash = in.i16();
    r.editorFontName = trimRight(in.ansi(FontNameWidth));
    r.editorFontSize = in.i16();
    r.editorFontBold = in.i16();
    r.editorFontUnderline = in.i16();
    r.editorFontItalic = in.i16();
    r.editorFontStrikethru = in.i16();
    r.editorWindowState = in.i16();
    r.editorHeight = in.i32();
    r.editorWidth = in.i32();
    r.editorTop = in.i32();
    r.editorLeft = in.i32();
    r.editorMaxTop = in.i32();
    r.editorMaxLeft = in.i32();
    r.editorUseTools = in.u8();
    r.historyLatestFirst = in.i16();
    r.showInTaskbar = in.i16();
    r.bookmarkPointer = in.i16();
    r.lastUsedPointer = in.i16();
    r.plannerStart = in.i16();
    r.closeToTray = in.i16();
    r.boldFont = in.i16();
    r.cellNumberColors = in.u8();
    r.picturePasteOption = in.u8();
    r.largeButtons = in.u8();
    r.largeGraphicFormat = in.u8();
    r.clipMenuExpanded = in.u8();
    r.encryptOption = in.u8();
    r.logonOption = in.i16();
    r.logonHelp = in.i16();
    return r;
}

QByteArray OptionsRecord::encode() const
{
    ByteWriter out;
    // Truncated or blank-padded to exactly four bytes, so "2.1" is written as "2.1 ".
    out.raw(version.toLatin1().leftJustified(4, ' ', true));
    out.i16(pasteFileClips);
    out.u8(currentSheet);
    out.i16(pasteMethod);
    out.i16(edgeTop);
    out.i16(edgeBottom);
    out.i16(edgeLeft);
    out.i16(edgeRight);
    out.i16(noFullReminder);
    out.i16(startMinimized);
    out.i16(picFileCounter);
    out.i16(hotKeyCode);
    out.i16(pasteMode);
    out.i16(firstRunDone);
    out.ansi(picTextFontName, FontNameWidth);
    out.i16(picTextFontSize);
    out.i16(picTextBorder);
    out.i16(picTextTransparent);
    out.i32(picTextColor);
    out.i32(picTextBackColor);
    out.i16(picTextBold);
    out.i16(picTextUnderline);
    out.i16(picTextItalic);
    out.i16(picTextStrikethru);
    out.i16(rotateAngle);
    out.i16(captureSound);
    out.i16(reduceUnits);
    out.f32(reduceWidth);
    out.i32(shapeColor);
    out.i32(shapeGradColor1);
    out.i32(shapeGradColor2);
    out.i16(lineWidth);
    out.i16(shapeKind);
    out.i16(hotKeyModifier);
    out.u8(currentView);
    out.i16(captureOff);
    out.i16(historyOff);
    out.i16(noDeleteConfirm);
    // Cut to 127 bytes and blank-padded, so the field is 127 bytes long whatever listFontName
    // holds.
    QByteArray listFont = listFontName.left(ListFontWidth);
    listFont.append(QByteArray(ListFontWidth - listFont.size(), ' '));
    out.raw(listFont);
    out.i16(edgeDelay);
    out.i16(bulkPasteDelay);
    out.i16(graphicFromFiles);
    out.i16(noTrash);
    out.ansi(editorFontName, FontNameWidth);
    out.i16(editorFontSize);
    out.i16(editorFontBold);
    out.i16(editorFontUnderline);
    out.i16(editorFontItalic);
    out.i16(editorFontStrikethru);
    out.i16(editorWindowState);
    out.i32(editorHeight);
    out.i32(editorWidth);
    out.i32(editorTop);
    out.i32(editorLeft);
    out.i32(editorMaxTop);
    out.i32(editorMaxLeft);
    out.u8(editorUseTools);
    out.i16(historyLatestFirst);
    out.i16(showInTaskbar);
    out.i16(bookmarkPointer);
    out.i16(lastUsedPointer);
    out.i16(plannerStart);
    out.i16(closeToTray);
    out.i16(boldFont);
    out.u8(cellNumberColors);
    out.u8(picturePasteOption);
    out.u8(largeButtons);
    out.u8(largeGraphicFormat);
    out.u8(clipMenuExpanded);
    out.u8(encryptOption);
    out.i16(logonOption);
    out.i16(logonHelp);
    return out.bytes();
}

QString OptionsRecord::listFont() const
{
    return trimRight(QString::fromUtf8(listFontName));
}

void OptionsRecord::applyLoadRules()
{
    // Colours: a value the window layer refuses takes the default.
    if (!isAcceptedColor(picTextColor)) {
        picTextColor = 0;
    }
    // Each colour falls back to the member default of its own field.
    if (!isAcceptedColor(picTextBackColor)) {
        picTextBackColor = 0xFFFFFF;
    }
    if (!isAcceptedColor(shapeColor)) {
        shapeColor = 0xFFFF80;
    }
    if (!isAcceptedColor(shapeGradColor1)) {
        shapeGradColor1 = 0;
    }
    if (!isAcceptedColor(shapeGradColor2)) {
        shapeGradColor2 = 0x00FFFF;
    }

    // Each fallback here equals the member default: -1 where a new record starts at -1, and 0
    // elsewhere.
    boolean(logonHelp, -1);
    boolean(logonOption, 0);
    boolean(boldFont, 0);
    boolean(closeToTray, 0);
    boolean(bookmarkPointer, -1);
    boolean(lastUsedPointer, -1);
    boolean(pasteFileClips, 0);
    boolean(historyLatestFirst, -1);
    boolean(captureSound, -1);
    boolean(captureOff, 0);
    boolean(historyOff, 0);
    boolean(noTrash, 0);
    boolean(noDeleteConfirm, 0);
    boolean(showInTaskbar, -1);

    // Sheets 0..19 and the single value 99 are kept; 20 or 255 becomes 0.
    if (currentSheet > 19 && currentSheet != 99) {
        currentSheet = 0;
    }
    range<std::int16_t>(pasteMethod, 0, 1, 0);
    range<std::int16_t>(edgeTop, 0, 1, 0);
    range<std::int16_t>(edgeBottom, 0, 1, 0);
    range<std::int16_t>(edgeLeft, 0, 1, 0);
    range<std::int16_t>(edgeRight, 0, 1, 0);
    // Not every fallback is the member default: startMinimized falls back to 1, though a new
    // record starts at 0.
    range<std::int16_t>(noFullReminder, 0, 1, 1);
    range<std::int16_t>(startMinimized, 0, 1, 1);
    range<std::int16_t>(picFileCounter, 0, 100, 0);
    if (!isHotKeyCode(hotKeyCode)) {
        hotKeyCode = 0;
    }
    range<std::int16_t>(pasteMode, 0, 1, 0);
    range<std::int16_t>(firstRunDone, 0, 2, 0);
    range<std::int16_t>(picTextBorder, 0, 1, 1);
    range<std::int16_t>(picTextTransparent, 0, 1, 0);
    range<std::int16_t>(picTextBold, 0, 1, 0);
    range<std::int16_t>(picTextUnderline, 0, 1, 0);
    range<std::int16_t>(picTextItalic, 0, 1, 0);
    range<std::int16_t>(picTextStrikethru, 0, 1, 0);
    // A zero angle, as a short file reads it, becomes 45.
    range<std::int16_t>(rotateAngle, 1, 360, 45);
    range<std::int16_t>(reduceUnits, 0, 1, 0);
    // reduceUnits is repaired just above, so the minimum comes from a valid unit: 1.0 for unit 0
    // and 2.0 for unit 1. With unit 1, a width of 1.5 becomes 5.0, as do NaN and infinities.
    const float minimumWidth = reduceUnits == 0 ? 1.0f : 2.0f;
    if (!std::isfinite(reduceWidth) || reduceWidth < minimumWidth) {
        reduceWidth = 5.0f;
    }
    // Only odd widths from 1 to 35 stand: 4, 37, or a 0 read from a short file all become 3.
    if (lineWidth < 0 || lineWidth > 35 || lineWidth % 2 == 0) {
        lineWidth = 3;
    }
    range<std::int16_t>(shapeKind, 0, 13, 5);
    range<std::int16_t>(hotKeyModifier, 0, 3, 0);
    range<std::uint8_t>(currentView, 0, 7, 0);
    range<std::int16_t>(edgeDelay, 0, 1, 0);
    range<std::int16_t>(bulkPasteDelay, 200, 1000, 500);
    range<std::int16_t>(graphicFromFiles, 0, 1, 0);
    // Reset on every load, whatever was stored.
    editorWindowState = 0;
    // Sizes are only floored at 0, and the editor positions are left as read.
    if (editorHeight < 0) {
        editorHeight = 0;
    }
    if (editorWidth < 0) {
        editorWidth = 0;
    }
    range<std::uint8_t>(editorUseTools, 0, 1, 0);
    range<std::int16_t>(plannerStart, 0, 2, 2);
    range<std::uint8_t>(cellNumberColors, 0, 3, 0);
    range<std::uint8_t>(picturePasteOption, 0, 4, 4);
    range<std::uint8_t>(largeButtons, 0, 1, 0);
    range<std::uint8_t>(largeGraphicFormat, 0, 1, 0);
    range<std::uint8_t>(clipMenuExpanded, 0, 1, 0);
    range<std::uint8_t>(encryptOption, 0, 5, 5);
}

} // namespace corvane
