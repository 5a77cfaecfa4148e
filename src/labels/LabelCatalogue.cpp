#include "LabelCatalogue.h"

#include "AppFolders.h"
#include "CommaText.h"
#include "GridPreview.h"
#include "NumberText.h"
#include "PageSettings.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <cmath>

const QString TLabelCatalogue::UserFileName = QStringLiteral("userlbls.ini");
const QString TLabelCatalogue::StandardFileName = QStringLiteral("labels.ini");
const QString TLabelCatalogue::GuardLine =
    QStringLiteral("Open labels.ini to see how to format. Do not delete this line");

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TLabelCatalogue", text);
}

double lengthField(const QString &text)
{
    return roundThousandths(tryStrToFloat(text, QLocale::c()).value_or(0) / 1000);
}

QString thousandths(double mm)
{
    // nearbyint: halves to even in the default rounding mode.
    return QString::number(qint64(std::nearbyint(mm * 1000)));
}

} // namespace

TLabelSheet TLabelSheet::fromFields(const QStringList &f)
{
    TLabelSheet s;
    s.name = f.value(0);
    static const QRegularExpression ownPaper(
        QStringLiteral("^\\s*(\\d{1,9})\\s*[xX]\\s*(\\d{1,9})\\s*$"));
    if (const auto m = ownPaper.match(f.value(1)); m.hasMatch()) {
        s.paperCode = DmPaperUser;
        s.customPaperMM = QSizeF(roundThousandths(m.captured(1).toDouble() / 1000),
                                 roundThousandths(m.captured(2).toDouble() / 1000));
    } else {
        s.paperCode = strToIntDef(f.value(1), 1);
    }
    s.orientation = strToIntDef(f.value(2), 0);
    s.rows = f.value(3);
    s.columns = f.value(4);
    s.pageTop = lengthField(f.value(5));
    s.pageLeft = lengthField(f.value(6));
    s.padding = lengthField(f.value(7));
    s.labelHeight = lengthField(f.value(8));
    s.labelWidth = lengthField(f.value(9));
    s.vDistance = lengthField(f.value(10));
    s.hDistance = lengthField(f.value(11));
    return s;
}

QString TLabelSheet::measureFault() const
{
    const struct
    {
        double value;
        const char *what;
    } lengths[] = {{pageTop, QT_TR_NOOP("the top margin")},
                   {pageLeft, QT_TR_NOOP("the left margin")},
                   {padding, QT_TR_NOOP("the padding")},
                   {labelHeight, QT_TR_NOOP("the label height")},
                   {labelWidth, QT_TR_NOOP("the label width")},
                   {vDistance, QT_TR_NOOP("the vertical distance")},
                   {hDistance, QT_TR_NOOP("the horizontal distance")}};
    // A little slack: makers round their figures, and a grid may touch the paper's edge.
    constexpr double Slack = 1.0;
    QSizeF paper(10000, 10000);
    const QPageSize size(QPageSize::id(paperCode));
    if (paperCode == DmPaperUser && !customPaperMM.isEmpty()) {
        paper = customPaperMM;
        if (orientation == 1)
            paper.transpose();
    } else if (size.isValid() && size.id() != QPageSize::Custom) {
        paper = size.size(QPageSize::Millimeter);
        if (orientation == 1)
            paper.transpose();
    }
    for (const auto &length : lengths) {
        if (!std::isfinite(length.value) || length.value < 0)
            return tr("%1 is %2").arg(tr(length.what)).arg(length.value);
        if (length.value > qMax(paper.width(), paper.height()) + Slack)
            return tr("%1 (%2 mm) is larger than the paper").arg(tr(length.what)).arg(length.value);
    }
    if (labelHeight <= 0 || labelWidth <= 0)
        return tr("its labels have no size");
    // Counts that are no numbers are the grid builder's to refuse, with its own message.
    const auto down = tryStrToInt(rows);
    const auto across = tryStrToInt(columns);
    if (!down || !across)
        return QString();
    if (*down < 1 || *across < 1)
        return tr("%1 rows by %2 columns is no grid").arg(rows, columns);
    const double height = pageTop + *down * labelHeight + (*down - 1) * vDistance;
    const double width = pageLeft + *across * labelWidth + (*across - 1) * hDistance;
    if (height > paper.height() + Slack || width > paper.width() + Slack)
        return tr("%1 by %2 labels of %3 x %4 mm do not fit on its paper of %5 x %6 mm")
            .arg(*down)
            .arg(*across)
            .arg(labelWidth)
            .arg(labelHeight)
            .arg(paper.width())
            .arg(paper.height());
    return QString();
}

QStringList TLabelSheet::fields() const
{
    const QString paper = paperCode == DmPaperUser && !customPaperMM.isEmpty()
                              ? thousandths(customPaperMM.width()) + QLatin1Char('x') +
                                    thousandths(customPaperMM.height())
                              : QString::number(paperCode);
    return {name,
            paper,
            QString::number(orientation),
            rows,
            columns,
            thousandths(pageTop),
            thousandths(pageLeft),
            thousandths(padding),
            thousandths(labelHeight),
            thousandths(labelWidth),
            thousandths(vDistance),
            thousandths(hDistance)};
}

QString TLabelSheet::line() const
{
    const QString text = commaText(fields());
    if (!isCatalogueNote(text))
        return text;
    // Quoted, the name still reads back the same, in older builds too, and the sheet is not
    // taken for a note and dropped the next time the file is read.
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"') + text.mid(commaText({name}).size());
}

bool isCatalogueNote(const QString &line)
{
    for (const QChar c : line) {
        // Blanks and control characters, as the comma text reader skips them before a field.
        if (c.unicode() > 32)
            return c == QLatin1Char(';');
    }
    return false;
}

TCatalogueFiles TCatalogueFiles::locate(const QString &appDir)
{
    TCatalogueFiles files;
    files.user = QDir(AppFolders::userDataFolder(appDir)).filePath(TLabelCatalogue::UserFileName);
    files.standard = AppFolders::findDeliveredFile(appDir, TLabelCatalogue::StandardFileName);
    if (files.standard.isEmpty()) // reported as missing when it is read
        files.standard = QDir(appDir).filePath(TLabelCatalogue::StandardFileName);
    return files;
}

QStringList readCatalogueLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ECatalogueError(tr("The label catalogue %1 cannot be read: %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw ECatalogueError(tr("The label catalogue %1 cannot be read: %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList TLabelCatalogue::load()
{
    m_entries.clear();
    QStringList problems;
    for (const QString &path : {m_files.user, m_files.standard}) {
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        QStringList lines;
        try {
            lines = readCatalogueLines(path);
        } catch (const ECatalogueError &error) {
            problems << error.message();
            continue;
        }
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (isCatalogueNote(lines.at(i)))
                continue;
            const QStringList fields = commaTextFields(lines.at(i));
            // A line without any field (a blank line) is no sheet.
            if (fields.isEmpty())
                continue;
            // A line of twelve fields whose measures make no sheet would hang whatever draws
            // it: it is left out and named. Other field counts stay listed and are explained
            // when chosen.
            if (fields.size() == 12) {
                const QString fault = TLabelSheet::fromFields(fields).measureFault();
                if (!fault.isEmpty()) {
                    problems << tr("The label sheet \"%1\" on line %2 of %3 is left out: %4.")
                                    .arg(fields.first())
                                    .arg(i + 1)
                                    .arg(QDir::toNativeSeparators(path), fault);
                    continue;
                }
            }
            m_entries.push_back({fields.first(), lines.at(i), path, int(i) + 1});
        }
    }
    return problems;
}

std::optional<QStringList> TLabelCatalogue::entryFields(int index) const
{
    if (index < 0 || index >= int(m_entries.size()))
        return std::nullopt;
    const QStringList fields = commaTextFields(m_entries[size_t(index)].line);
    if (fields.size() != 12)
        return std::nullopt;
    return fields;
}

QString TLabelCatalogue::damagedEntryMessage(int index) const
{
    if (index < 0 || index >= int(m_entries.size()))
        return QString();
    const TCatalogueEntry &entry = m_entries[size_t(index)];
    return tr("The label sheet \"%1\" on line %2 of %3 has %4 fields instead of 12; a name "
              "with spaces must stand in double quotes.")
        .arg(entry.name)
        .arg(entry.lineNumber)
        .arg(QDir::toNativeSeparators(entry.file))
        .arg(commaTextFields(entry.line).size());
}

QStringList TLabelCatalogue::readUserLines() const
{
    if (!QFileInfo::exists(m_files.user))
        return {};
    // A file that exists but cannot be read must not be replaced by one holding only the new
    // sheet: the user's other sheets would be lost.
    return readCatalogueLines(m_files.user);
}

void TLabelCatalogue::writeUserLines(QStringList lines) const
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    const QString folder = QFileInfo(m_files.user).absolutePath();
    QDir().mkpath(folder);
    try {
        writeFileAtomically(m_files.user, bytes);
    } catch (const EWriteError &error) {
        throw ECatalogueError(error.message());
    }
}

void TLabelCatalogue::save(const TLabelSheet &sheet)
{
    if (sheet.name.isEmpty())
        return;
    // What reading would leave out is not written either.
    const QString fault = sheet.measureFault();
    if (!fault.isEmpty())
        throw ECatalogueError(
            tr("The label sheet \"%1\" cannot be saved: %2.").arg(sheet.name, fault));
    const QString line = sheet.line();
    m_entries.push_back({sheet.name, line, m_files.user, 0});
    QStringList lines = readUserLines();
    if (lines.isEmpty())
        lines << GuardLine;
    lines.insert(1, line);
    writeUserLines(lines);
}

int TLabelCatalogue::addToUserFile(const std::vector<TLabelSheet> &sheets)
{
    QStringList lines = readUserLines();
    if (lines.isEmpty())
        lines << GuardLine;
    // Linear in the sheets and lines: an import may bring hundreds of thousands.
    QSet<QString> present(lines.begin() + 1, lines.end());
    QStringList added;
    for (const TLabelSheet &sheet : sheets) {
        const QString line = sheet.line();
        if (present.contains(line))
            continue;
        present.insert(line);
        added << line;
    }
    if (!added.isEmpty())
        writeUserLines(QStringList{lines.first()} + added + lines.mid(1));
    return int(added.size());
}
