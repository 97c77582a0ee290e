/*
 * Builds, resets, reads and writes the 67-byte layout of one view, and copies single settings
 * between views by a text key. defaults places views 9 and 10 at a fixed corner and clears their
 * layout with resetSpecialLayout; every other view goes at the given origin. decode and encode
 * walk the fields in the same order and widths, so a change to one must be made in the other too.
 */
#include "foundation/ViewRecord.h"

#include "foundation/ByteIO.h"

namespace corvane {

ViewRecord ViewRecord::defaults(int viewIndex, QPoint centredTopLeft)
{
    ViewRecord record;
    // Views 9 and 10 open 60 twips from the top and left edges on any screen, and their other
    // layout fields come from resetSpecialLayout.
    if (isSpecialView(viewIndex)) {
        record.winTop = 60;
        record.winLeft = 60;
        record.resetSpecialLayout(viewIndex);
    } else {
        record.winTop = centredTopLeft.y();
        record.winLeft = centredTopLeft.x();
    }
    return record;
}

void ViewRecord::resetSpecialLayout(int viewIndex)
{
    // A default-built record supplies the member initialisers, so a special view gets the same
    // minimising, clip order and viewer defaults as a new ordinary view. winTop, winLeft,
    // winHeight, winWidth and hScrollPos are left as they are.
    const ViewRecord fresh;
    onTop = 0;
    vScrollPos = 0;
    // The hot-key view shows sheet 20; the macro view, and any other index, gets sheet 21.
    sheet = viewIndex == HotKeyView ? 20 : 21;
    autoMinimize = fresh.autoMinimize;
    clipsVertical = fresh.clipsVertical;
    latestFirst = fresh.latestFirst;
    viewerOption = fresh.viewerOption;
    viewerTop = fresh.viewerTop;
    viewerLeft = fresh.viewerLeft;
    keyboardMethod = 0;
    bff = 0;
    bNet = 0;
    bEmail = 0;
    bDial = 0;
    bRunOpen = 0;
    bTxt = 0;
    bUcLc = 0;
    bDos = 0;
    vLetterRow = 0;
    vLetterColumn = 0;
    markerCell = 1;
    hLetterRow = 0;
    hLetterColumn = 0;
}

ViewRecord ViewRecord::decode(const QByteArray& source)
{
    // The input is cut or zero-padded to exactly 67 bytes, so every read below has bytes to take.
    // A missing tail reads as zeros, not as the member defaults.
    QByteArray bytes = source.left(Size);
    bytes.append(QByteArray(Size - bytes.size(), '\0'));
    ByteReader in(bytes);
    ViewRecord r;
    r.winTop = in.i32();
    r.winLeft = in.i32();
    r.winHeight = in.i32();
    r.winWidth = in.i32();
    r.onTop = in.i16();
    r.hScrollPos = in.i16();
    r.vScrollPos = in.i16();
    // The sheet is a single byte at offset 22, after 16 bytes of geometry and three 2-byte values.
    // This puts every later field at an odd offset.
    r.sheet = in.u8();
    r.autoMinimize = in.i16();
    r.clipsVertical = in.i16();
    r.latestFirst = in.i16();
    r.viewerOption = in.i16();
    r.viewerTop = in.i32();
    r.viewerLeft = in.i32();
    r.keyboardMethod = in.i16();
    r.bff = in.i16();
    r.bNet = in.i16();
    r.bEmail = in.i16();
    r.bDial = in.i16();
    r.bRunOpen = in.i16();
    r.bTxt = in.i16();
    r.bUcLc = in.i16();
    r.bDos = in.i16();
    r.vLetterRow = in.i16();
    r.vLetterColumn = in.i16();
    r.markerCell = in.i16();
    r.hLetterRow = in.i16();
    r.hLetterColumn = in.i16();
    return r;
}

QByteArray ViewRecord::encode() const
{
    ByteWriter out;
    // The widths add up to 67 bytes: four 4-byte geometry values, three 2-byte values, one byte,
    // four 2-byte values, two 4-byte viewer coordinates and fourteen 2-byte values.
    out.i32(winTop);
    out.i32(winLeft);
    out.i32(winHeight);
    out.i32(winWidth);
    out.i16(onTop);
    out.i16(hScrollPos);
    out.i16(vScrollPos);
    out.u8(sheet);
    out.i16(autoMinimize);
    out.i16(clipsVertical);
    out.i16(latestFirst);
    out.i16(viewerOption);
    out.i32(viewerTop);
    out.i32(viewerLeft);
    out.i16(keyboardMethod);
    out.i16(bff);
    out.i16(bNet);
    out.i16(bEmail);
    out.i16(bDial);
    out.i16(bRunOpen);
    out.i16(bTxt);
    out.i16(bUcLc);
    out.i16(bDos);
    out.i16(vLetterRow);
    out.i16(vLetterColumn);
    out.i16(markerCell);
    out.i16(hLetterRow);
    out.i16(hLetterColumn);
    return out.bytes();
}

bool viewFieldFromKey(const QString& key, ViewField& field)
{
    // The table is searched in order and keys compare case-sensitively. Only "Bff" with a capital
    // B matches, so "bff" is unknown and field is left untouched.
    static const struct
    {
        const char* key;
        ViewField field;
    } table[] = {
        {"bdos", ViewField::BDos},
        {"buclc", ViewField::BUcLc},
        {"btxt", ViewField::BTxt},
        {"brunopen", ViewField::BRunOpen},
        {"bdial", ViewField::BDial},
        {"bemail", ViewField::BEmail},
        {"bnet", ViewField::BNet},
        {"Bff", ViewField::Bff},
        {"automin", ViewField::AutoMinimize},
        {"ontop", ViewField::OnTop},
        {"keyboard", ViewField::Keyboard},
        {"viewer", ViewField::Viewer},
        {"latestfirst", ViewField::LatestFirst},
        {"clipsvertical", ViewField::ClipsVertical},
    };
    for (const auto& entry : table) {
        if (key == QLatin1String(entry.key)) {
            field = entry.field;
            return true;
        }
    }
    return false;
}

void copyViewField(ViewField field, const ViewRecord& source, ViewRecord& target)
{
    // Each case copies only the member its key names. A ViewField value with no case leaves target
    // unchanged.
    switch (field) {
    case ViewField::BDos:
        target.bDos = source.bDos;
        break;
    case ViewField::BUcLc:
        target.bUcLc = source.bUcLc;
        break;
    case ViewField::BTxt:
        target.bTxt = source.bTxt;
        break;
    case ViewField::BRunOpen:
        target.bRunOpen = source.bRunOpen;
        break;
    case ViewField::BDial:
        target.bDial = source.bDial;
        break;
    case ViewField::BEmail:
        target.bEmail = source.bEmail;
        break;
    case ViewField::BNet:
        target.bNet = source.bNet;
        break;
    case ViewField::Bff:
        target.bff = source.bff;
        break;
    case ViewField::AutoMinimize:
        target.autoMinimize = source.autoMinimize;
        break;
    case ViewField::OnTop:
        target.onTop = source.onTop;
        break;
    case ViewField::Keyboard:
        target.keyboardMethod = source.keyboardMethod;
        break;
    case ViewField::Viewer:
        target.viewerOption = source.viewerOption;
        break;
    case ViewField::LatestFirst:
        target.latestFirst = source.latestFirst;
        break;
    case ViewField::ClipsVertical:
        target.clipsVertical = source.clipsVertical;
        break;
    }
}

} // namespace corvane
