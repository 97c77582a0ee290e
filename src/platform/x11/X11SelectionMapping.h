#pragma once

#include "platform/ClipboardSnapshot.h"
#include "platform/x11/X11SelectionReader.h"

#include <QImage>

#include <functional>

namespace corvane {

// Turns what an X11 owner delivered into the Windows-numbered format records of clip files, and decides which
// targets are worth asking for. Pure functions: they run on the reader's side, away from the event loop.
namespace X11SelectionMapping {

// Asked for at every change, before the owner's list is known.
QStringList firstTargets(const QString& markerTarget);

// Further targets worth asking for once the owner's list is known: the other spellings of text, pictures and
// file lists when the usual one is missing, rich text, the page address of a browser's copy, and any other
// format that is not skipped.
QStringList laterTargets(const QStringList& offered,
                         const QStringList& asked,
                         const QString& markerTarget,
                         const std::function<bool(const QString&)>& skipped);

// The snapshot of one read. Records of named formats carry their name and id 0: ids are given out by the
// clipboard's registry, on the event loop.
ClipboardSnapshot toSnapshot(const SelectionRead& read,
                             const QString& markerName,
                             const QString& markerTarget,
                             const std::function<QByteArray(const QImage&)>& imageToDib);

} // namespace X11SelectionMapping

} // namespace corvane
