#pragma once

// The encoders of the individual symbologies, called by encodeBarcode once Text has passed the
// digits-only filter. Each appends to `out`; those that rewrite Text take it by reference.

#include "BarcodeEncoder.h"

namespace symbology {

// Converts the module-width digits "1".."4" of the Code 128 and Code 93 tables (bar first,
// alternating) into element characters.
QByteArray widthsToElements(const QByteArray &widths);

// The full-ASCII sequence of one ASCII code (0..127), written with the four shift characters
// given: Code 39 uses "$", "%", "/", "+"; Code 93 writes its own shift characters "[", "]",
// "{", "}".
QString fullAsciiSequence(int code, QChar dollar, QChar percent, QChar slash, QChar plus);

QByteArray interleaved2of5(QString &text);
QByteArray industrial2of5(const QString &text);
QByteArray matrix2of5(const QString &text);
QByteArray code39(const QString &text, bool checksum);
QByteArray code39Extended(const QString &text, bool checksum);
QByteArray code93(const QString &text);
QByteArray code93Extended(const QString &text);
QByteArray msi(const QString &text);
QByteArray postNet(const QString &text, bool checksum);
QByteArray codabar(const QString &text);
QByteArray ean8(const QString &text, bool checksum, TCheckSumMethod method);
QByteArray ean13(const QString &text, bool checksum, TCheckSumMethod method);
QByteArray upcA(QString &text, bool checksum, TCheckSumMethod method);
QByteArray upcE(QString &text, bool e1, bool checksum, TCheckSumMethod method);
QByteArray upcSupp2(QString &text);
QByteArray upcSupp5(QString &text, bool checksum);

} // namespace symbology
