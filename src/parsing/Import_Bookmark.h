#pragma once

#include "parsing/ExtractorLists.h"

#include <QByteArray>
#include <QString>

// The anchor scanner: finds the spans from "href=" to "</a>" in HTML text
// and files their links into the URL list or one of the two crawl queues.
// Texts are windows-1252 bytes, positions count from 1.
namespace Import_Bookmark
{

// The file's whole content, or "#ERROR#" when it cannot be read.
QByteArray ReadWholeFile(const QString &Path);

// The plain scan (result pages, bookmark files). The queue mode is the
// value of LinkQueueMode when the walk begins; it stays with the walk.
void GetLinks(ExtractorLists &lists, const QByteArray &Html);
// The link-page scan: resolves against BaseURL, keeps the base's site.
void GetDetailLinks(ExtractorLists &lists, const QByteArray &BaseURL, const QByteArray &Html);

// One anchor of each scan, filed by QueueMode (1 "Main Pages", 2 "Link Pages").
void ExtractLink(ExtractorLists &lists, const QByteArray &AnchorText, qint16 QueueMode);
void ExtractDetailLink(ExtractorLists &lists, const QByteArray &BaseURL, const QByteArray &AnchorText,
                       qint16 QueueMode);

// The link value of an anchor text, lower case, without an opening double
// quote; empty when its end lies beyond a 16-bit position.
QByteArray LinkOfAnchor(const QByteArray &AnchorText);

// Smallest position at or after Start where any of Chars occurs in Text;
// 32767 when none does. Error 6 when that position needs more than 16 bits.
qint16 InStrAny(qint32 Start, const QByteArray &Text, const QByteArray &Chars);

} // namespace Import_Bookmark
