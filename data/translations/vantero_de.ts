<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ActionDialogs</name>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
</context>
<context>
    <name>Chunks</name>
    <message>
        <source>string table</source>
        <translation>Zeichenkettentabelle</translation>
    </message>
    <message>
        <source>string split inside a character</source>
        <translation>Zeichenkette mitten in einem Zeichen geteilt</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: vantero [FILE]
       vantero COMMAND [ARGUMENTS]

Without a command, opens the editor.
</source>
        <translation>Aufruf: vantero [DATEI]
        vantero BEFEHL [ARGUMENTE]

Ohne Befehl wird der Editor geöffnet.
</translation>
    </message>
    <message>
        <source>
Commands:
</source>
        <translation>
Befehle:
</translation>
    </message>
    <message>
        <source>vantero %1: out of memory; nothing was written.
</source>
        <translation>vantero %1: Speicher erschöpft; es wurde nichts geschrieben.
</translation>
    </message>
    <message>
        <source>vantero: unknown command &apos;%1&apos;
</source>
        <translation>vantero: unbekannter Befehl &apos;%1&apos;
</translation>
    </message>
    <message>
        <source>usage: vantero inspect TEMPLATE
</source>
        <translation>Aufruf: vantero inspect VORLAGE
</translation>
    </message>
    <message>
        <source>Draws one bar code as a PNG picture, or prints its elements.

  --type N          the symbology&apos;s number in the bar code list
  --text T          the text to encode
  --checksum        add the check digit
  --modul M         the narrowest element, in pixels
  --ratio R         wide to narrow elements
  --height H        the bars&apos; height, in pixels
  --angle A         the rotation, in degrees
  --show-text POS   none, -1 to 5 or top-left ... bottom-center
  --font NAME       the caption&apos;s font
  --font-size S     the caption&apos;s size, in points
  --bar-color C     a colour name, #rrggbb or a template&apos;s value
  --back-color C    the background colour, as --bar-color
  -o OUT.png        write the picture to OUT.png
  --elements        print the element string instead
  --force           overwrite OUT.png when it exists
</source>
        <translation>Zeichnet einen Strichcode als PNG-Bild oder gibt seine Elemente aus.

  --type N          die Nummer der Symbologie in der Strichcodeliste
  --text T          der zu codierende Text
  --checksum        die Prüfziffer anfügen
  --modul M         das schmalste Element, in Pixeln
  --ratio R         breite zu schmalen Elementen
  --height H        die Höhe der Balken, in Pixeln
  --angle A         die Drehung, in Grad
  --show-text POS   none, -1 bis 5 oder top-left ... bottom-center
  --font NAME       die Schriftart der Beschriftung
  --font-size S     die Größe der Beschriftung, in Punkt
  --bar-color C     ein Farbname, #rrggbb oder der Wert einer Vorlage
  --back-color C    die Hintergrundfarbe, wie --bar-color
  -o OUT.png        das Bild nach OUT.png schreiben
  --elements        stattdessen die Elementfolge ausgeben
  --force           OUT.png überschreiben, wenn es existiert
</translation>
    </message>
    <message>
        <source>Writes the template as another program&apos;s document, the format
chosen by the extension of OUT: .rtf, .xml, .html or .htm, .odt or
.txt.

  --force   overwrite OUT when it exists
</source>
        <translation>Schreibt die Vorlage als Dokument eines anderen Programms; das Format
bestimmt die Endung von OUT: .rtf, .xml, .html oder .htm, .odt oder
.txt.

  --force   OUT überschreiben, wenn es existiert
</translation>
    </message>
    <message>
        <source>Prints the template&apos;s items, tags and properties as JSON.
</source>
        <translation>Gibt die Elemente, Kennungen und Eigenschaften der Vorlage als JSON aus.
</translation>
    </message>
    <message>
        <source>list lists the label sheet catalogue; import adds the rectangular
sheets of label template files to the user&apos;s catalogue.

  --user FILE   the user&apos;s catalogue file to read and add to
</source>
        <translation>list listet den Katalog der Etikettenbögen auf; import fügt die
rechteckigen Bögen von Etikettenvorlagen dem Katalog des Benutzers hinzu.

  --user FILE   die Katalogdatei des Benutzers, die gelesen und ergänzt wird
</translation>
    </message>
    <message>
        <source>Prints where the settings, the label catalogues, the data link
files and the translations are.
</source>
        <translation>Gibt aus, wo die Einstellungen, die Etikettenkataloge, die
Datenverknüpfungsdateien und die Übersetzungen liegen.
</translation>
    </message>
    <message>
        <source>tables lists the tables of a data source; query prints what a
query returns, as CSV.

  --param VALUE   a value for the query&apos;s next parameter
</source>
        <translation>tables listet die Tabellen einer Datenquelle auf; query gibt aus, was eine
Abfrage liefert, als CSV.

  --param VALUE   ein Wert für den nächsten Parameter der Abfrage
</translation>
    </message>
    <message>
        <source>Usage: vantero %1%2
</source>
        <translation>Aufruf: vantero %1%2
</translation>
    </message>
    <message>
        <source>
Options:
  --version   print the version and exit
  --help      print this help and exit

vantero COMMAND --help explains a command.
</source>
        <translation>
Optionen:
  --version   die Version ausgeben und beenden
  --help      diese Hilfe ausgeben und beenden

vantero BEFEHL --help erklärt einen Befehl.
</translation>
    </message>
    <message>
        <source>Merges a template with its data source, or with the records of a data
file of the same columns, into a PDF file or onto a printer. The
template is never changed.

  -o OUT.pdf              write the merged pages to OUT.pdf
  --data FILE             read the records from FILE instead of the
                          template&apos;s data source: CSV (.csv, .txt, .tab,
                          .tsv), .xlsx, .xls, SQLite or Access (.mdb);
                          every record of its table, in the file&apos;s order
  --data -                read CSV from standard input
  --table NAME            the table of the --data file to read (needed
                          when it holds several)
  --param VALUE           a value for the template query&apos;s next parameter
  --start-label ROW,COL   the first label on the first sheet
  --repeat N              every record N times
  --copies-column NAME    every record as many times as its column NAME
                          says (0: not at all); without it, the column
                          the template names, if any
  --copies N              every page N times
  --strict                stop at the first problem and write nothing
  --threads N             lay out pages on a thread of their own beside the
                          merge and the painting when N is 2 or more (the
                          default with two cores or more); 1: one thread
  --print [PRINTER]       print on PRINTER or the default printer
  --force                 overwrite OUT.pdf when it exists
  --quiet                 show no progress
  --json                  print the summary as one JSON object: output,
                          written, records, recordCopies (the labels
                          merged), pages, copies and warnings, each
                          with its record
  --alignment-sheet       print the sheet&apos;s alignment sheet instead
  --calibration NAME      use the calibration of the printer NAME
  --apply-calibration     calibrate a PDF or the alignment sheet too
  --settings FILE         the settings file that holds the calibrations

Progress shows on standard error when it is a terminal. Exit status: 0
clean paper, 1 an error, 2 a usage error, 3 written with problems (each
one reported with its record).
</source>
        <translation>Führt eine Vorlage mit ihrer Datenquelle oder mit den Datensätzen einer
Datendatei mit denselben Spalten zu einer PDF-Datei oder auf einem Drucker
zusammen. Die Vorlage wird nie geändert.

  -o OUT.pdf              die Seiten nach OUT.pdf schreiben
  --data FILE             die Datensätze aus FILE statt aus der
                          Datenquelle der Vorlage lesen: CSV (.csv, .txt,
                          .tab, .tsv), .xlsx, .xls, SQLite oder Access
                          (.mdb); jeder Datensatz ihrer Tabelle, in der
                          Reihenfolge der Datei
  --data -                CSV von der Standardeingabe lesen
  --table NAME            die zu lesende Tabelle der --data-Datei (nötig,
                          wenn sie mehrere enthält)
  --param VALUE           ein Wert für den nächsten Parameter der Abfrage
                          der Vorlage
  --start-label ROW,COL   das erste Etikett auf dem ersten Bogen
  --repeat N              jeden Datensatz N-mal
  --copies-column NAME    jeden Datensatz so oft, wie seine Spalte NAME
                          sagt (0: gar nicht); ohne die Option die Spalte,
                          die die Vorlage nennt, falls eine
  --copies N              jede Seite N-mal
  --strict                beim ersten Problem anhalten und nichts schreiben
  --threads N             bei N ab 2 die Seiten in einem eigenen Thread
                          neben dem Zusammenführen und dem Zeichnen
                          umbrechen (der Standard ab zwei Kernen); 1: ein
                          Thread
  --print [PRINTER]       auf PRINTER oder dem Standarddrucker drucken
  --force                 OUT.pdf überschreiben, wenn es existiert
  --quiet                 keinen Fortschritt anzeigen
  --json                  die Zusammenfassung als ein JSON-Objekt ausgeben:
                          output, written, records, recordCopies (die
                          zusammengeführten Etiketten), pages, copies und
                          warnings, jede mit ihrem Datensatz
  --alignment-sheet       stattdessen das Ausrichtungsblatt des Bogens
                          drucken
  --calibration NAME      die Kalibrierung des Druckers NAME verwenden
  --apply-calibration     auch eine PDF-Datei oder das Ausrichtungsblatt
                          kalibrieren
  --settings FILE         die Einstellungsdatei mit den Kalibrierungen

Der Fortschritt erscheint auf der Standardfehlerausgabe, wenn sie ein
Terminal ist. Rückgabewert: 0 sauberes Papier, 1 ein Fehler, 2 ein
Aufruffehler, 3 mit Problemen geschrieben (jedes mit seinem Datensatz
gemeldet).
</translation>
    </message>
</context>
<context>
    <name>CompoundFile</name>
    <message>
        <source>%1: this is not an Excel 97-2003 workbook.</source>
        <translation>%1: Dies ist keine Excel-97-2003-Arbeitsmappe.</translation>
    </message>
    <message>
        <source>sector sizes</source>
        <translation>Sektorgrößen</translation>
    </message>
    <message>
        <source>sector table</source>
        <translation>Sektortabelle</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>stream size</source>
        <translation>Datenstromgröße</translation>
    </message>
    <message>
        <source>sector %1 lies past the end of the file</source>
        <translation>Sektor %1 liegt hinter dem Dateiende</translation>
    </message>
    <message>
        <source>sector chain</source>
        <translation>Sektorkette</translation>
    </message>
    <message>
        <source>mini stream</source>
        <translation>Mini-Datenstrom</translation>
    </message>
    <message>
        <source>stream shorter than its size</source>
        <translation>Datenstrom kürzer als seine Größe</translation>
    </message>
</context>
<context>
    <name>DataFileSource</name>
    <message>
        <source>the data file &quot;%1&quot; does not exist</source>
        <translation>die Datendatei &quot;%1&quot; existiert nicht</translation>
    </message>
    <message>
        <source>the data file &quot;%1&quot; is not a file</source>
        <translation>die Datendatei &quot;%1&quot; ist keine Datei</translation>
    </message>
    <message>
        <source>the data file &quot;%1&quot; is one table, &quot;%2&quot;; --table &quot;%3&quot; does not name it</source>
        <translation>die Datendatei &quot;%1&quot; ist eine einzige Tabelle, &quot;%2&quot;; --table &quot;%3&quot; bezeichnet sie nicht</translation>
    </message>
    <message>
        <source>the data file &quot;%1&quot; holds no table</source>
        <translation>die Datendatei &quot;%1&quot; enthält keine Tabelle</translation>
    </message>
    <message>
        <source>the data file &quot;%1&quot; holds several tables (%2): choose one with --table NAME</source>
        <translation>die Datendatei &quot;%1&quot; enthält mehrere Tabellen (%2): wählen Sie eine mit --table NAME</translation>
    </message>
</context>
<context>
    <name>DocumentOps</name>
    <message>
        <source>The item is not a picture.</source>
        <translation>Das Element ist kein Bild.</translation>
    </message>
</context>
<context>
    <name>DocumentReader</name>
    <message>
        <source>unexpected data after the document</source>
        <translation>unerwartete Daten nach dem Dokument</translation>
    </message>
    <message>
        <source>a tab stop has the unknown alignment %1</source>
        <translation>ein Tabstopp hat die unbekannte Ausrichtung %1</translation>
    </message>
    <message>
        <source>a list bullet is not a character</source>
        <translation>ein Aufzählungszeichen ist kein Zeichen</translation>
    </message>
    <message>
        <source>it holds more %1 than a template can (%2)</source>
        <translation>sie enthält mehr %1, als eine Vorlage kann (%2)</translation>
    </message>
    <message>
        <source>it would take more memory than a template of its size can</source>
        <translation>sie bräuchte mehr Speicher, als eine Vorlage ihrer Größe kann</translation>
    </message>
    <message>
        <source>a part of it holds more items than a template can (%1)</source>
        <translation>ein Teil davon enthält mehr Elemente, als eine Vorlage kann (%1)</translation>
    </message>
    <message>
        <source>items</source>
        <translation>Elemente</translation>
    </message>
    <message>
        <source>an item has unknown line flags</source>
        <translation>ein Element hat unbekannte Zeilenmerkmale</translation>
    </message>
    <message>
        <source>a picture refers to picture %1, which the file does not hold</source>
        <translation>ein Bild verweist auf Bild %1, das die Datei nicht enthält</translation>
    </message>
    <message>
        <source>tables are nested more than %1 deep</source>
        <translation>Tabellen sind tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>an item has the unknown kind %1</source>
        <translation>ein Element hat die unbekannte Art %1</translation>
    </message>
    <message>
        <source>a table holds more cells than a template can (%1)</source>
        <translation>eine Tabelle enthält mehr Zellen, als eine Vorlage kann (%1)</translation>
    </message>
    <message>
        <source>cells</source>
        <translation>Zellen</translation>
    </message>
    <message>
        <source>a table cell spans %1 by %2</source>
        <translation>eine Tabellenzelle überspannt %1 mal %2</translation>
    </message>
    <message>
        <source>a table cell hides unknown border sides</source>
        <translation>eine Tabellenzelle verbirgt unbekannte Rahmenseiten</translation>
    </message>
    <message>
        <source>an item has an impossible smallest text size</source>
        <translation>ein Element hat eine unmögliche kleinste Textgröße</translation>
    </message>
</context>
<context>
    <name>EditorFields</name>
    <message>
        <source>The field was never formatted and is removed; it is on the clipboard, Paste puts it back.</source>
        <translation>Das Feld wurde nie formatiert und ist entfernt; es liegt in der Zwischenablage, Einfügen holt es zurück.</translation>
    </message>
</context>
<context>
    <name>FieldActions</name>
    <message>
        <source>No Action</source>
        <translation>Keine Aktion</translation>
    </message>
    <message>
        <source>Read Record Before</source>
        <translation>Datensatz vorher lesen</translation>
    </message>
    <message>
        <source>Read Record After</source>
        <translation>Datensatz nachher lesen</translation>
    </message>
</context>
<context>
    <name>FieldTag</name>
    <message>
        <source>Use current record (no action)</source>
        <translation>Aktuellen Datensatz verwenden (keine Aktion)</translation>
    </message>
    <message>
        <source>Read next record BEFORE Format</source>
        <translation>Nächsten Datensatz VOR dem Formatieren lesen</translation>
    </message>
    <message>
        <source>Read next record AFTER Format</source>
        <translation>Nächsten Datensatz NACH dem Formatieren lesen</translation>
    </message>
    <message>
        <source>invalid tag</source>
        <translation>ungültige Kennung</translation>
    </message>
</context>
<context>
    <name>MergeCommand</name>
    <message numerus="yes">
        <source>vantero merge: the query needs %n value(s) for its parameters; give one --param for each, in order.
</source>
        <translation>
            <numerusform>vantero merge: die Abfrage braucht %n Wert für ihre Parameter; geben Sie ein --param je Wert an, in der Reihenfolge.
</numerusform>
            <numerusform>vantero merge: die Abfrage braucht %n Werte für ihre Parameter; geben Sie ein --param je Wert an, in der Reihenfolge.
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>vantero merge: %n problem(s) above: the paper does not show every value as the data holds it.
</source>
        <translation>
            <numerusform>vantero merge: %n Problem oben: das Papier zeigt nicht jeden Wert so, wie die Daten ihn enthalten.
</numerusform>
            <numerusform>vantero merge: %n Probleme oben: das Papier zeigt nicht jeden Wert so, wie die Daten ihn enthalten.
</numerusform>
        </translation>
    </message>
    <message>
        <source>%1/%2 records, %3 pages (%4%)</source>
        <translation>%1/%2 Datensätze, %3 Seiten (%4%)</translation>
    </message>
    <message>
        <source>%1 records, %2 pages</source>
        <translation>%1 Datensätze, %2 Seiten</translation>
    </message>
</context>
<context>
    <name>NumberText</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>Package</name>
    <message>
        <source>%1: this is not an .xlsx workbook (not a zip package).</source>
        <translation>%1: Dies ist keine .xlsx-Arbeitsmappe (kein ZIP-Paket).</translation>
    </message>
    <message>
        <source>%1: the workbook has no part %2.</source>
        <translation>%1: Die Arbeitsmappe hat keinen Teil %2.</translation>
    </message>
    <message>
        <source>%1: the part %2 is too large.</source>
        <translation>%1: Der Teil %2 ist zu groß.</translation>
    </message>
    <message>
        <source>%1: the part %2 cannot be read.</source>
        <translation>%1: Der Teil %2 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1: the part %2 is damaged.</source>
        <translation>%1: Der Teil %2 ist beschädigt.</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>%1 x %2 mm (own size)</source>
        <translation>%1 x %2 mm (eigene Größe)</translation>
    </message>
</context>
<context>
    <name>PathsCommand</name>
    <message>
        <source>vantero paths: takes no arguments
</source>
        <translation>vantero paths: nimmt keine Argumente
</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close without Saving</source>
        <translation>Schließen ohne Speichern</translation>
    </message>
</context>
<context>
    <name>QInputDialog</name>
    <message>
        <source>Data Source Password</source>
        <translation>Kennwort der Datenquelle</translation>
    </message>
    <message>
        <source>The data source needs a password:
%1</source>
        <translation>Die Datenquelle braucht ein Kennwort:
%1</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Alle speichern</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ja für &amp;alle</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;ein für alle</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
</context>
<context>
    <name>Reader</name>
    <message>
        <source>the file ends too early</source>
        <translation>die Datei endet zu früh</translation>
    </message>
    <message>
        <source>a number is not finite</source>
        <translation>eine Zahl ist nicht endlich</translation>
    </message>
    <message>
        <source>a yes/no value holds %1</source>
        <translation>ein Ja/Nein-Wert enthält %1</translation>
    </message>
    <message>
        <source>a count of %1 does not fit in the file</source>
        <translation>eine Anzahl von %1 passt nicht in die Datei</translation>
    </message>
</context>
<context>
    <name>RecordStream</name>
    <message>
        <source>a record runs past the end of its sheet or stream</source>
        <translation>ein Datensatz reicht über das Ende seines Blatts oder Datenstroms hinaus</translation>
    </message>
</context>
<context>
    <name>RtfReader</name>
    <message>
        <source>%1 is not an RTF document</source>
        <translation>%1 ist kein RTF-Dokument</translation>
    </message>
    <message>
        <source>%1 nests its groups too deeply</source>
        <translation>%1 verschachtelt seine Gruppen zu tief</translation>
    </message>
</context>
<context>
    <name>TAlignmentSheet</name>
    <message>
        <source>Alignment sheet</source>
        <translation>Ausrichtungsblatt</translation>
    </message>
    <message>
        <source>Each mark&apos;s number is its distance in millimetres from the paper&apos;s edge.</source>
        <translation>Die Zahl jeder Marke ist ihr Abstand vom Papierrand in Millimetern.</translation>
    </message>
    <message>
        <source>Offset: how far the marks lie right of and below their place, in tenths of a millimetre.</source>
        <translation>Versatz: wie weit die Marken rechts von und unter ihrem Platz liegen, in Zehntelmillimetern.</translation>
    </message>
    <message>
        <source>Scale: the distance between the crosses as printed per 1000 of the distance they are meant to have: %1 mm across, %2 mm down.</source>
        <translation>Maßstab: der gedruckte Abstand der Kreuze je 1000 des Abstands, den sie haben sollen: %1 mm quer, %2 mm nach unten.</translation>
    </message>
</context>
<context>
    <name>TAsBarcode</name>
    <message>
        <source>%1:%2 invalid data &lt;%3&gt;</source>
        <translation>%1:%2 ungültige Daten &lt;%3&gt;</translation>
    </message>
    <message>
        <source>%1: invalid bar code</source>
        <translation>%1: ungültiger Strichcode</translation>
    </message>
    <message>
        <source>%1: wrong Code_128</source>
        <translation>%1: falscher Code_128</translation>
    </message>
    <message>
        <source>%1:Code93 invalid data &lt;%2&gt;</source>
        <translation>%1:Code93 ungültige Daten &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Invalid Text len (EAN13)</source>
        <translation>Ungültige Textlänge (EAN13)</translation>
    </message>
    <message>
        <source>Invalid Text len (EAN8)</source>
        <translation>Ungültige Textlänge (EAN8)</translation>
    </message>
    <message>
        <source>Invalid Text len (UPC_A)</source>
        <translation>Ungültige Textlänge (UPC_A)</translation>
    </message>
    <message>
        <source>Invalid Text len (UPC Supp2)</source>
        <translation>Ungültige Textlänge (UPC Supp2)</translation>
    </message>
    <message>
        <source>%1: internal error</source>
        <translation>%1: interner Fehler</translation>
    </message>
</context>
<context>
    <name>TBarcodeSettings</name>
    <message>
        <source>BarCode</source>
        <translation>Strichcode</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>Prüfsumme</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Verhältnis</translation>
    </message>
    <message>
        <source>Modul</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Show code</source>
        <translation>Code anzeigen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>Balken</translation>
    </message>
    <message>
        <source>Click for custom color</source>
        <translation>Klicken für eigene Farbe</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Error correction:</source>
        <translation>Fehlerkorrektur:</translation>
    </message>
    <message>
        <source>Module (0.01 mm):</source>
        <translation>Modul (0,01 mm):</translation>
    </message>
    <message>
        <source>Quiet zone (modules):</source>
        <translation>Ruhezone (Module):</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>L (7 %)</source>
        <translation>L (7 %)</translation>
    </message>
    <message>
        <source>M (15 %)</source>
        <translation>M (15 %)</translation>
    </message>
    <message>
        <source>Q (25 %)</source>
        <translation>Q (25 %)</translation>
    </message>
    <message>
        <source>H (30 %)</source>
        <translation>H (30 %)</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>10 %</source>
        <translation>10 %</translation>
    </message>
    <message>
        <source>23 %</source>
        <translation>23 %</translation>
    </message>
    <message>
        <source>36 %</source>
        <translation>36 %</translation>
    </message>
    <message>
        <source>50 %</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>ECC 200</source>
        <translation>ECC 200</translation>
    </message>
</context>
<context>
    <name>TColorButton</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Wählen...</translation>
    </message>
</context>
<context>
    <name>TConnBuilder</name>
    <message>
        <source>Data Link Properties</source>
        <translation>Datenverknüpfungseigenschaften</translation>
    </message>
    <message>
        <source>The settings below do not show all of this connection string. It is kept as it is unless you change a setting.</source>
        <translation>Die Einstellungen unten zeigen nicht die ganze Verbindungszeichenfolge. Sie bleibt, wie sie ist, solange Sie keine Einstellung ändern.</translation>
    </message>
    <message>
        <source>MS Access Database</source>
        <translation>MS-Access-Datenbank</translation>
    </message>
    <message>
        <source>MS Excel WorkBook</source>
        <translation>MS-Excel-Arbeitsmappe</translation>
    </message>
    <message>
        <source>Folder of CSV text files</source>
        <translation>Ordner mit CSV-Textdateien</translation>
    </message>
    <message>
        <source>SQLite database</source>
        <translation>SQLite-Datenbank</translation>
    </message>
    <message>
        <source>PostgreSQL server</source>
        <translation>PostgreSQL-Server</translation>
    </message>
    <message>
        <source>ODBC driver</source>
        <translation>ODBC-Treiber</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Anbieter:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>File or folder:</source>
        <translation>Datei oder Ordner:</translation>
    </message>
    <message>
        <source>ODBC driver:</source>
        <translation>ODBC-Treiber:</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>MS Access files (*.mdb *.accdb)</source>
        <translation>MS-Access-Dateien (*.mdb *.accdb)</translation>
    </message>
    <message>
        <source>MS Excel files (*.xls *.xlsx)</source>
        <translation>MS-Excel-Dateien (*.xls *.xlsx)</translation>
    </message>
    <message>
        <source>Browse for folder where Data Source can be found.</source>
        <translation>Den Ordner wählen, in dem die Datenquelle liegt.</translation>
    </message>
    <message>
        <source>SQLite databases (*)</source>
        <translation>SQLite-Datenbanken (*)</translation>
    </message>
    <message numerus="yes">
        <source>Test connection succeeded: %n table(s).</source>
        <translation>
            <numerusform>Verbindungstest erfolgreich: %n Tabelle.</numerusform>
            <numerusform>Verbindungstest erfolgreich: %n Tabellen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Test connection failed:</source>
        <translation>Verbindungstest fehlgeschlagen:</translation>
    </message>
</context>
<context>
    <name>TConnEditForm</name>
    <message>
        <source> Source of Connection </source>
        <translation> Herkunft der Verbindung </translation>
    </message>
    <message>
        <source>Use Data &amp;Link File</source>
        <translation>&amp;Datenverknüpfungsdatei verwenden</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>D&amp;urchsuchen...</translation>
    </message>
    <message>
        <source>Use &amp;Connection String</source>
        <translation>&amp;Verbindungszeichenfolge verwenden</translation>
    </message>
    <message>
        <source>B&amp;uild...</source>
        <translation>&amp;Erstellen...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Choose a data link file</source>
        <translation>Eine Datenverknüpfungsdatei wählen</translation>
    </message>
    <message>
        <source>Data link files (*.udl)</source>
        <translation>Datenverknüpfungsdateien (*.udl)</translation>
    </message>
</context>
<context>
    <name>TDataConnection</name>
    <message>
        <source>No password was given for the data source.</source>
        <translation>Für die Datenquelle wurde kein Kennwort angegeben.</translation>
    </message>
</context>
<context>
    <name>TDataProvider</name>
    <message>
        <source>The database driver %1 is not installed.</source>
        <translation>Der Datenbanktreiber %1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>TDataQuery</name>
    <message>
        <source>The query has no connection.</source>
        <translation>Die Abfrage hat keine Verbindung.</translation>
    </message>
    <message>
        <source>The query has no SQL text.</source>
        <translation>Die Abfrage hat keinen SQL-Text.</translation>
    </message>
    <message>
        <source>The SQL text returns no records.</source>
        <translation>Der SQL-Text liefert keine Datensätze.</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>Feld &apos;%1&apos; nicht gefunden</translation>
    </message>
</context>
<context>
    <name>TFieldFormatter</name>
    <message>
        <source>the field definition &quot;%1&quot; cannot be read</source>
        <translation>die Felddefinition „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>keine Zahl</translation>
    </message>
    <message>
        <source>not a whole number of days</source>
        <translation>keine ganze Zahl von Tagen</translation>
    </message>
    <message>
        <source>not a date and time</source>
        <translation>kein Datum mit Uhrzeit</translation>
    </message>
    <message>
        <source>no picture could be loaded from it</source>
        <translation>daraus konnte kein Bild geladen werden</translation>
    </message>
    <message>
        <source>no picture could be loaded from it nor from &quot;%1&quot;</source>
        <translation>weder daraus noch aus „%1“ konnte ein Bild geladen werden</translation>
    </message>
    <message>
        <source>the barcode field is not a picture</source>
        <translation>das Strichcodefeld ist kein Bild</translation>
    </message>
</context>
<context>
    <name>TLabelCatalogue</name>
    <message>
        <source>The label sheet &quot;%1&quot; on line %2 of %3 is left out: %4.</source>
        <translation>Der Etikettenbogen „%1“ in Zeile %2 von %3 wird ausgelassen: %4.</translation>
    </message>
    <message>
        <source>The label sheet &quot;%1&quot; on line %2 of %3 has %4 fields instead of 12; a name with spaces must stand in double quotes.</source>
        <translation>Der Etikettenbogen „%1“ in Zeile %2 von %3 hat %4 Felder statt 12; ein Name mit Leerzeichen muss in doppelten Anführungszeichen stehen.</translation>
    </message>
    <message>
        <source>The label sheet &quot;%1&quot; cannot be saved: %2.</source>
        <translation>Der Etikettenbogen „%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>TLabelSheet</name>
    <message>
        <source>the top margin</source>
        <translation>der obere Rand</translation>
    </message>
    <message>
        <source>the left margin</source>
        <translation>der linke Rand</translation>
    </message>
    <message>
        <source>the padding</source>
        <translation>der Innenabstand</translation>
    </message>
    <message>
        <source>the label height</source>
        <translation>die Etikettenhöhe</translation>
    </message>
    <message>
        <source>the label width</source>
        <translation>die Etikettenbreite</translation>
    </message>
    <message>
        <source>the vertical distance</source>
        <translation>der senkrechte Abstand</translation>
    </message>
    <message>
        <source>the horizontal distance</source>
        <translation>der waagrechte Abstand</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 ist %2</translation>
    </message>
    <message>
        <source>%1 (%2 mm) is larger than the paper</source>
        <translation>%1 (%2 mm) ist größer als das Papier</translation>
    </message>
    <message>
        <source>its labels have no size</source>
        <translation>seine Etiketten haben keine Größe</translation>
    </message>
    <message>
        <source>%1 rows by %2 columns is no grid</source>
        <translation>%1 Zeilen mal %2 Spalten ergeben kein Raster</translation>
    </message>
    <message>
        <source>%1 by %2 labels of %3 x %4 mm do not fit on its paper of %5 x %6 mm</source>
        <translation>%1 mal %2 Etiketten zu %3 x %4 mm passen nicht auf sein Papier von %5 x %6 mm</translation>
    </message>
</context>
<context>
    <name>TMergeEngine</name>
    <message>
        <source>the source has no column &quot;%1&quot; for the number of copies; one copy is merged</source>
        <translation>die Datenquelle hat keine Spalte „%1“ für die Anzahl der Kopien; eine Kopie wird gedruckt</translation>
    </message>
    <message>
        <source>the number of copies is not a whole number; one copy is merged</source>
        <translation>die Anzahl der Kopien ist keine ganze Zahl; eine Kopie wird gedruckt</translation>
    </message>
</context>
<context>
    <name>TMergeProblem</name>
    <message>
        <source>record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>column &quot;%1&quot;</source>
        <translation>Spalte „%1“</translation>
    </message>
    <message>
        <source>value &quot;%1&quot;</source>
        <translation>Wert „%1“</translation>
    </message>
</context>
<context>
    <name>TPageMaker</name>
    <message>
        <source>page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>%1 mm of a line taller than the page are cut off</source>
        <translation>%1 mm einer Zeile, die höher als die Seite ist, werden abgeschnitten</translation>
    </message>
    <message>
        <source>a line %1 mm wider than the page is cut at its edge</source>
        <translation>eine Zeile, %1 mm breiter als die Seite, wird an ihrem Rand abgeschnitten</translation>
    </message>
</context>
<context>
    <name>TPrintJob</name>
    <message>
        <source>Cannot write the PDF file &quot;%1&quot;.</source>
        <translation>Die PDF-Datei „%1“ kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TPrinterCalibration</name>
    <message>
        <source>the settings file&apos;s %1 &quot;%2&quot; is not a whole number from %3 to %4; the printer &quot;%5&quot; is printed without it</source>
        <translation>%1 „%2“ der Einstellungsdatei ist keine ganze Zahl von %3 bis %4; auf dem Drucker „%5“ wird ohne sie gedruckt</translation>
    </message>
</context>
<context>
    <name>TRuler</name>
    <message>
        <source>First Indent</source>
        <translation>Einzug erste Zeile</translation>
    </message>
    <message>
        <source>Left Indent</source>
        <translation>Linker Einzug</translation>
    </message>
    <message>
        <source>Hanging Indent</source>
        <translation>Hängender Einzug</translation>
    </message>
    <message>
        <source>Right Indent</source>
        <translation>Rechter Einzug</translation>
    </message>
    <message>
        <source>Move Table Column</source>
        <translation>Tabellenspalte verschieben</translation>
    </message>
    <message>
        <source>Center aligned tab</source>
        <translation>Zentrierter Tabstopp</translation>
    </message>
    <message>
        <source>Right aligned tab</source>
        <translation>Rechtsbündiger Tabstopp</translation>
    </message>
    <message>
        <source>Decimal aligned tab</source>
        <translation>Dezimaltabstopp</translation>
    </message>
    <message>
        <source>Left aligned tab</source>
        <translation>Linksbündiger Tabstopp</translation>
    </message>
    <message>
        <source>Left align</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Center align</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right align</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Decimal align</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Decrease level</source>
        <translation>Ebene verringern</translation>
    </message>
    <message>
        <source>Increase level</source>
        <translation>Ebene erhöhen</translation>
    </message>
</context>
<context>
    <name>TSafeFile</name>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>the folder %1 does not exist (create it or choose another)</source>
        <translation>der Ordner %1 existiert nicht (legen Sie ihn an oder wählen Sie einen anderen)</translation>
    </message>
</context>
<context>
    <name>TSheetPage</name>
    <message>
        <source>label (%1,%2) of sheet %3</source>
        <translation>Etikett (%1,%2) von Bogen %3</translation>
    </message>
    <message>
        <source>the label has no room inside its padding; its content is left out</source>
        <translation>das Etikett hat innerhalb seines Innenabstands keinen Platz; sein Inhalt wird ausgelassen</translation>
    </message>
    <message>
        <source>%1 mm of its content do not fit the label and are left out</source>
        <translation>%1 mm seines Inhalts passen nicht auf das Etikett und werden ausgelassen</translation>
    </message>
    <message>
        <source>its content is %1 mm wider than the label and is cut at its edge</source>
        <translation>sein Inhalt ist %1 mm breiter als das Etikett und wird an dessen Rand abgeschnitten</translation>
    </message>
    <message>
        <source>sheet %1</source>
        <translation>Bogen %1</translation>
    </message>
    <message>
        <source>%1 mm of the text below the label grid do not fit the page and are left out</source>
        <translation>%1 mm des Textes unter dem Etikettenraster passen nicht auf die Seite und werden ausgelassen</translation>
    </message>
    <message>
        <source>the text above the label grid pushes the grid %1 mm past the page</source>
        <translation>der Text über dem Etikettenraster schiebt das Raster %1 mm über die Seite hinaus</translation>
    </message>
</context>
<context>
    <name>TSqliteProvider</name>
    <message>
        <source>%1: the file does not exist.</source>
        <translation>%1: Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>In-memory database</source>
        <translation>Datenbank im Arbeitsspeicher</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The SQL text would change the data source; data sources are only read.</source>
        <translation>Der SQL-Text würde die Datenquelle ändern; Datenquellen werden nur gelesen.</translation>
    </message>
</context>
<context>
    <name>TSqliteTableWriter</name>
    <message>
        <source>The in-memory database is not open.</source>
        <translation>Die Datenbank im Arbeitsspeicher ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>Importing into the database (%1): %2</source>
        <translation>Import in die Datenbank (%1): %2</translation>
    </message>
</context>
<context>
    <name>TTableSizePicker</name>
    <message>
        <source>%1 x %2 Table</source>
        <translation>Tabelle %1 x %2</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TTextFolderProvider</name>
    <message>
        <source>%1: the folder does not exist.</source>
        <translation>%1: Der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>%1 and %2 give the same table name %3 (letter case aside); rename one of them.</source>
        <translation>%1 und %2 ergeben denselben Tabellennamen %3 (von Groß- und Kleinschreibung abgesehen); benennen Sie eine davon um.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Vantero</source>
        <translation>Über Vantero</translation>
    </message>
    <message>
        <source>Vantero</source>
        <translation>Vantero</translation>
    </message>
    <message>
        <source>Label sheets and form letters, filled from your data.</source>
        <translation>Etikettenbogen und Serienbriefe, gefüllt aus Ihren Daten.</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Click to visit Vantero&apos;s site</source>
        <translation>Klicken, um die Website von Vantero zu besuchen</translation>
    </message>
</context>
<context>
    <name>TfrmBuildBC</name>
    <message>
        <source>Bar Code</source>
        <translation>Strichcode</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TfrmCalibration</name>
    <message>
        <source>Printer Calibration</source>
        <translation>Druckerkalibrierung</translation>
    </message>
    <message>
        <source> tenths of a mm</source>
        <translation> Zehntel-mm</translation>
    </message>
    <message>
        <source> per mille</source>
        <translation> Promille</translation>
    </message>
    <message>
        <source>Print the sheet &amp;with these values, to check them</source>
        <translation>Das Blatt &amp;mit diesen Werten drucken, um sie zu prüfen</translation>
    </message>
    <message>
        <source>Print &amp;Alignment Sheet</source>
        <translation>&amp;Ausrichtungsblatt drucken</translation>
    </message>
    <message>
        <source>Print the alignment sheet, then read off the paper how far the marks lie right of and below their place, and how long the printer makes 1000 mm.</source>
        <translation>Drucken Sie das Ausrichtungsblatt und lesen Sie dann auf dem Papier ab, wie weit die Marken rechts von und unter ihrem Platz liegen und wie lang der Drucker 1000 mm macht.</translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation>&amp;Drucker:</translation>
    </message>
    <message>
        <source>Offset &amp;right:</source>
        <translation>Versatz nach &amp;rechts:</translation>
    </message>
    <message>
        <source>Offset &amp;down:</source>
        <translation>Versatz nach &amp;unten:</translation>
    </message>
    <message>
        <source>&amp;Scale:</source>
        <translation>&amp;Maßstab:</translation>
    </message>
    <message>
        <source>There is no printer named &quot;%1&quot;.</source>
        <translation>Es gibt keinen Drucker namens „%1“.</translation>
    </message>
    <message>
        <source>Alignment sheet</source>
        <translation>Ausrichtungsblatt</translation>
    </message>
    <message>
        <source>Printed on &quot;%1&quot; with offset %2, %3 (tenths of a millimetre) and scale %4 per mille: every mark should lie at its place.</source>
        <translation>Gedruckt auf „%1“ mit Versatz %2, %3 (Zehntelmillimeter) und Maßstab %4 Promille: jede Marke sollte an ihrem Platz liegen.</translation>
    </message>
    <message>
        <source>Printed on &quot;%1&quot; without calibration.</source>
        <translation>Gedruckt auf „%1“ ohne Kalibrierung.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not be started.</source>
        <translation>Der Drucker „%1“ konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>There is no printer to calibrate.</source>
        <translation>Es gibt keinen Drucker zum Kalibrieren.</translation>
    </message>
</context>
<context>
    <name>TfrmCharCase</name>
    <message>
        <source>Character Case</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>&amp;lower case</source>
        <translation>&amp;kleinbuchstaben</translation>
    </message>
    <message>
        <source>&amp;UPPER CASE</source>
        <translation>&amp;GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>&amp;Title Case</source>
        <translation>&amp;Erster Buchstabe Groß</translation>
    </message>
    <message>
        <source>&amp;Sentence case.</source>
        <translation>&amp;Satzanfang groß.</translation>
    </message>
    <message>
        <source>t&amp;OGGLE cASE</source>
        <translation>gROSS-/kLEIN &amp;umkehren</translation>
    </message>
</context>
<context>
    <name>TfrmCounter</name>
    <message>
        <source>Counter</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>&amp;First value:</source>
        <translation>&amp;Erster Wert:</translation>
    </message>
    <message>
        <source>&amp;Step:</source>
        <translation>&amp;Schrittweite:</translation>
    </message>
    <message>
        <source>&amp;Digits (leading zeros):</source>
        <translation>S&amp;tellen (führende Nullen):</translation>
    </message>
    <message>
        <source>Text &amp;before:</source>
        <translation>Text &amp;davor:</translation>
    </message>
    <message>
        <source>Text &amp;after:</source>
        <translation>Text da&amp;nach:</translation>
    </message>
    <message>
        <source>Prints:</source>
        <translation>Druckt:</translation>
    </message>
    <message>
        <source>as many as needed</source>
        <translation>so viele wie nötig</translation>
    </message>
</context>
<context>
    <name>TfrmEditor</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Schrift</translation>
    </message>
    <message>
        <source>&amp;Style</source>
        <translation>S&amp;til</translation>
    </message>
    <message>
        <source>S&amp;ize</source>
        <translation>&amp;Größe</translation>
    </message>
    <message>
        <source>&amp;Paragraph</source>
        <translation>&amp;Absatz</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <source>S&amp;elect</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>Cell Borders</source>
        <translation>Zellenrahmen</translation>
    </message>
    <message>
        <source>Align Cell Contents</source>
        <translation>Zellinhalt ausrichten</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not be started.</source>
        <translation>Der Drucker „%1“ konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Vantero Files (*.vnt)</source>
        <translation>Vantero-Dateien (*.vnt)</translation>
    </message>
    <message>
        <source>HTML Files (*.htm *.html)</source>
        <translation>HTML-Dateien (*.htm *.html)</translation>
    </message>
    <message>
        <source>OpenDocument Text (*.odt)</source>
        <translation>OpenDocument-Text (*.odt)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>&amp;Recent Files</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Some of the document does not fit where it is printed:</source>
        <translation>Ein Teil des Dokuments passt nicht dorthin, wo er gedruckt wird:</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>... und %n weiteres.</numerusform>
            <numerusform>... und %n weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>Rich Text Format (*.rtf)</source>
        <translation>Rich Text Format (*.rtf)</translation>
    </message>
    <message>
        <source>XML Files (*.xml)</source>
        <translation>XML-Dateien (*.xml)</translation>
    </message>
    <message>
        <source>Vantero cannot export to &quot;%1&quot; files: choose PDF, HTML, OpenDocument text, RTF, XML or text.</source>
        <translation>Vantero kann nicht in „%1“-Dateien exportieren: wählen Sie PDF, HTML, OpenDocument-Text, RTF, XML oder Text.</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Real Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>Fit &amp;Width</source>
        <translation>An &amp;Breite anpassen</translation>
    </message>
    <message>
        <source>Fit &amp;Page</source>
        <translation>Ganze &amp;Seite</translation>
    </message>
    <message>
        <source>Zoom: the page at its real size is 100 %</source>
        <translation>Zoom: die Seite in ihrer wirklichen Größe ist 100 %</translation>
    </message>
    <message>
        <source>There is no field on this line.</source>
        <translation>In dieser Zeile steht kein Feld.</translation>
    </message>
    <message>
        <source>Remove this line when its fields are empty</source>
        <translation>Diese Zeile entfernen, wenn ihre Felder leer sind</translation>
    </message>
    <message>
        <source>&amp;Counter...</source>
        <translation>&amp;Zähler...</translation>
    </message>
    <message>
        <source>Insert a number that counts the records as they are merged.</source>
        <translation>Eine Zahl einfügen, die die Datensätze beim Zusammenführen zählt.</translation>
    </message>
    <message>
        <source>Counter Properties...</source>
        <translation>Zählereigenschaften...</translation>
    </message>
</context>
<context>
    <name>TfrmFieldProp</name>
    <message>
        <source>Field Properties</source>
        <translation>Feldeigenschaften</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>The field contains the</source>
        <translation>Das Feld enthält</translation>
    </message>
    <message>
        <source>Image Itself</source>
        <translation>das Bild selbst</translation>
    </message>
    <message>
        <source>Filename with full path</source>
        <translation>den Dateinamen mit vollem Pfad</translation>
    </message>
    <message>
        <source>Filename with relative path</source>
        <translation>den Dateinamen mit relativem Pfad</translation>
    </message>
    <message>
        <source>Defaul image file with full path  (optional)</source>
        <translation>Standardbilddatei mit vollem Pfad (optional)</translation>
    </message>
    <message>
        <source>Image to use if field is null or empty</source>
        <translation>Bild, wenn das Feld NULL oder leer ist</translation>
    </message>
    <message>
        <source>Root folder of images with relative path</source>
        <translation>Stammordner der Bilder mit relativem Pfad</translation>
    </message>
    <message>
        <source>Only used if field content is Image with relative path</source>
        <translation>Nur verwendet, wenn das Feld ein Bild mit relativem Pfad enthält</translation>
    </message>
    <message>
        <source>BarCode</source>
        <translation>Strichcode</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>Use symbol</source>
        <translation>Symbol verwenden</translation>
    </message>
    <message>
        <source>Use 1000 separator</source>
        <translation>Tausendertrennzeichen verwenden</translation>
    </message>
    <message>
        <source>Decimal Places</source>
        <translation>Dezimalstellen</translation>
    </message>
    <message>
        <source>Negative fomat</source>
        <translation>Negativformat</translation>
    </message>
    <message>
        <source>in red</source>
        <translation>in Rot</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Mask of field</source>
        <translation>Maske des Feldes</translation>
    </message>
    <message>
        <source>Leave blank to display the field exactly as it is saved</source>
        <translation>Leer lassen, um das Feld genau so anzuzeigen, wie es gespeichert ist</translation>
    </message>
    <message>
        <source>Fill from right to left</source>
        <translation>Von rechts nach links füllen</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Select a format:</source>
        <translation>Ein Format wählen:</translation>
    </message>
    <message>
        <source>This integer field stores number of days. Add it to &quot;Print Day&quot; then format. Ex.: field=10 PDay=9/JUL/2006 result=19/JUL/2006 (expiration date).</source>
        <translation>Dieses Ganzzahlfeld enthält eine Anzahl Tage. Zum „Drucktag“ addieren, dann formatieren. Bsp.: Feld=10 Drucktag=9/JUL/2006 Ergebnis=19/JUL/2006 (Ablaufdatum).</translation>
    </message>
    <message>
        <source>String to output if field is null or empty</source>
        <translation>Ausgabetext, wenn das Feld NULL oder leer ist</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Choose an Action </source>
        <translation>Eine Aktion wählen </translation>
    </message>
    <message>
        <source>Use current record (no action)</source>
        <translation>Aktuellen Datensatz verwenden (keine Aktion)</translation>
    </message>
    <message>
        <source>Read next record BEFORE Format</source>
        <translation>Nächsten Datensatz VOR dem Formatieren lesen</translation>
    </message>
    <message>
        <source>Read next record AFTER Format</source>
        <translation>Nächsten Datensatz NACH dem Formatieren lesen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Remove this line when its fields are empty</source>
        <translation>Diese Zeile entfernen, wenn ihre Felder leer sind</translation>
    </message>
    <message>
        <source>Shrink text to fit the label, down to</source>
        <translation>Text verkleinern, bis er aufs Etikett passt, bis auf</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
</context>
<context>
    <name>TfrmFields</name>
    <message>
        <source>Click to insert or anywhere else to cancel</source>
        <translation>Zum Einfügen klicken, zum Abbrechen anderswohin klicken</translation>
    </message>
</context>
<context>
    <name>TfrmFind</name>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>&amp;Ersetzen durch:</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Whole words only</source>
        <translation>Nur &amp;ganze Wörter</translation>
    </message>
    <message>
        <source>Search &amp;up</source>
        <translation>&amp;Aufwärts suchen</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>&amp;Alle ersetzen</translation>
    </message>
    <message numerus="yes">
        <source>%n occurrence(s) replaced.</source>
        <translation>
            <numerusform>%n Vorkommen ersetzt.</numerusform>
            <numerusform>%n Vorkommen ersetzt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmFontEx</name>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schriftart:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>S&amp;trike out</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>&amp;Overline</source>
        <translation>Ü&amp;berstrichen</translation>
    </message>
    <message>
        <source>&amp;All capitals</source>
        <translation>&amp;Großbuchstaben</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Superscript</source>
        <translation>Hochgestellt</translation>
    </message>
    <message>
        <source>Subscript</source>
        <translation>Tiefgestellt</translation>
    </message>
    <message>
        <source>&amp;Position:</source>
        <translation>&amp;Position:</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
</context>
<context>
    <name>TfrmGetParm</name>
    <message>
        <source>Inform value of</source>
        <translation>Wert angeben für</translation>
    </message>
    <message>
        <source>This Data Source needs the following data to continue</source>
        <translation>Diese Datenquelle braucht die folgenden Angaben, um fortzufahren</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 (%2 of %3)</source>
        <translation>%1 (%2 von %3)</translation>
    </message>
    <message>
        <source>Date as %1, for example %2</source>
        <translation>Datum als %1, zum Beispiel %2</translation>
    </message>
</context>
<context>
    <name>TfrmHyperlink</name>
    <message>
        <source>Hypertext Link</source>
        <translation>Hyperlink</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>&amp;Link to:</source>
        <translation>&amp;Verweis auf:</translation>
    </message>
</context>
<context>
    <name>TfrmInsertTable</name>
    <message>
        <source>Insert Table</source>
        <translation>Tabelle einfügen</translation>
    </message>
    <message>
        <source>Number of &amp;columns:</source>
        <translation>Anzahl &amp;Spalten:</translation>
    </message>
    <message>
        <source>Number of &amp;rows:</source>
        <translation>Anzahl &amp;Zeilen:</translation>
    </message>
</context>
<context>
    <name>TfrmLabel</name>
    <message>
        <source>Labels</source>
        <translation>Etiketten</translation>
    </message>
    <message>
        <source>Select a Label or create a new one filling info on your right </source>
        <translation>Ein Etikett wählen oder rechts die Angaben für ein neues eintragen </translation>
    </message>
    <message>
        <source>Search by maker, number or size</source>
        <translation>Nach Hersteller, Nummer oder Größe suchen</translation>
    </message>
    <message>
        <source>Lists only the sheets whose name or label size holds every word typed, for example &quot;avery 5160&quot; or &quot;70 x 37&quot;.</source>
        <translation>Listet nur die Bogen, deren Name oder Etikettengröße jedes eingegebene Wort enthält, zum Beispiel „avery 5160“ oder „70 x 37“.</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>Add the rectangular label sheets of a gLabels template file to your own labels.</source>
        <translation>Die rechteckigen Etikettenbogen einer gLabels-Vorlagendatei zu Ihren eigenen Etiketten hinzufügen.</translation>
    </message>
    <message>
        <source> Paper </source>
        <translation> Papier </translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>The label sheet: choose one from the list to see its labels.</source>
        <translation>Der Etikettenbogen: wählen Sie einen aus der Liste, um seine Etiketten zu sehen.</translation>
    </message>
    <message>
        <source>Label Quantity</source>
        <translation>Anzahl der Etiketten</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Senkrecht</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Waagrecht</translation>
    </message>
    <message>
        <source>Margins </source>
        <translation>Ränder </translation>
    </message>
    <message>
        <source>Page Top</source>
        <translation>Seite oben</translation>
    </message>
    <message>
        <source>Page Left</source>
        <translation>Seite links</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <source>Label Dimension</source>
        <translation>Etikettengröße</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Distance between labels</source>
        <translation>Abstand zwischen Etiketten</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>inches/mm</source>
        <translation>Zoll/mm</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>in MM/In</source>
        <translation>in mm/Zoll</translation>
    </message>
    <message>
        <source>In Pixels</source>
        <translation>In Pixeln</translation>
    </message>
    <message>
        <source>No label sheet matches the search</source>
        <translation>Kein Etikettenbogen passt zur Suche</translation>
    </message>
    <message>
        <source>Paper code %1</source>
        <translation>Papiercode %1</translation>
    </message>
    <message>
        <source>The label sheet &quot;%1&quot; cannot be saved: %2.</source>
        <translation>Der Etikettenbogen „%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Import gLabels Templates</source>
        <translation>gLabels-Vorlagen importieren</translation>
    </message>
    <message>
        <source>gLabels template files (*-templates.xml *.xml);;All files (*)</source>
        <translation>gLabels-Vorlagendateien (*-templates.xml *.xml);;Alle Dateien (*)</translation>
    </message>
    <message numerus="yes">
        <source>%n label sheet(s) added to your labels.</source>
        <translation>
            <numerusform>%n Etikettenbogen zu Ihren Etiketten hinzugefügt.</numerusform>
            <numerusform>%n Etikettenbogen zu Ihren Etiketten hinzugefügt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there.</source>
        <translation>
            <numerusform>%n war schon vorhanden.</numerusform>
            <numerusform>%n waren schon vorhanden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out:</source>
        <translation>Ausgelassen:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Click to select</source>
        <translation>Zum Auswählen klicken</translation>
    </message>
    <message>
        <source>No Labels defined</source>
        <translation>Keine Etiketten festgelegt</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Inserting</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Rows must be greater than 0</source>
        <translation>Die Zeilenzahl muss größer als 0 sein</translation>
    </message>
    <message>
        <source>Columns must be greater than 0</source>
        <translation>Die Spaltenzahl muss größer als 0 sein</translation>
    </message>
    <message>
        <source>Label Height must be greater than 0</source>
        <translation>Die Etikettenhöhe muss größer als 0 sein</translation>
    </message>
    <message>
        <source>Label Width must be greater than 0</source>
        <translation>Die Etikettenbreite muss größer als 0 sein</translation>
    </message>
    <message>
        <source>Shrink text to fit the label, down to</source>
        <translation>Text verkleinern, bis er aufs Etikett passt, bis auf</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
</context>
<context>
    <name>TfrmLabelName</name>
    <message>
        <source>Save Label As...</source>
        <translation>Etikett speichern unter...</translation>
    </message>
    <message>
        <source>Label Name</source>
        <translation>Name des Etiketts</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfrmListStyle</name>
    <message>
        <source>Bullets and Numbering</source>
        <translation>Aufzählungen und Nummerierung</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Aufzählungszeichen</translation>
    </message>
    <message>
        <source>Circles</source>
        <translation>Kreise</translation>
    </message>
    <message>
        <source>Squares</source>
        <translation>Quadrate</translation>
    </message>
</context>
<context>
    <name>TfrmODBCList</name>
    <message>
        <source>Data Source Connection</source>
        <translation>Verbindung zur Datenquelle</translation>
    </message>
    <message>
        <source>Define a New Data Source</source>
        <translation>Eine neue Datenquelle festlegen</translation>
    </message>
    <message>
        <source>New or Edit DS</source>
        <translation>Datenquelle neu/bearbeiten</translation>
    </message>
    <message>
        <source>Copy Data Source from another Vantero File</source>
        <translation>Datenquelle aus einer anderen Vantero-Datei übernehmen</translation>
    </message>
    <message>
        <source>Copy DS From</source>
        <translation>Datenquelle übernehmen</translation>
    </message>
    <message>
        <source>Select the table which has the fields you want to work with</source>
        <translation>Die Tabelle wählen, deren Felder Sie verwenden möchten</translation>
    </message>
    <message>
        <source>Tables, Views and Queries</source>
        <translation>Tabellen, Sichten und Abfragen</translation>
    </message>
    <message>
        <source>Fields in the selected Table</source>
        <translation>Felder der gewählten Tabelle</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Permit</source>
        <translation>Zulassen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The table name %1 holds the character %2.</source>
        <translation>Der Tabellenname %1 enthält das Zeichen %2.</translation>
    </message>
    <message>
        <source>MS Access files (*.mdb)</source>
        <translation>MS-Access-Dateien (*.mdb)</translation>
    </message>
    <message>
        <source>MS Excel files (*.xls *.xlsx)</source>
        <translation>MS-Excel-Dateien (*.xls *.xlsx)</translation>
    </message>
    <message>
        <source>Table not found!</source>
        <translation>Tabelle nicht gefunden!</translation>
    </message>
    <message>
        <source>Unable to retrieve Table names.</source>
        <translation>Die Tabellennamen können nicht ermittelt werden.</translation>
    </message>
    <message>
        <source>Unable to open DataSource!</source>
        <translation>Die Datenquelle kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>If Data Source is password protected,</source>
        <translation>Wenn die Datenquelle kennwortgeschützt ist,</translation>
    </message>
    <message>
        <source>click on New/Edit connection button and inform it.</source>
        <translation>klicken Sie auf „Datenquelle neu/bearbeiten“ und geben Sie es an.</translation>
    </message>
    <message>
        <source>Please, connect to a Data Source first!</source>
        <translation>Bitte verbinden Sie sich zuerst mit einer Datenquelle!</translation>
    </message>
    <message>
        <source>Please, select a Table first!</source>
        <translation>Bitte wählen Sie zuerst eine Tabelle!</translation>
    </message>
    <message>
        <source>%1 not found in this Data Source!</source>
        <translation>%1 wurde in dieser Datenquelle nicht gefunden!</translation>
    </message>
    <message>
        <source>Delete field from document?</source>
        <translation>Das Feld aus dem Dokument löschen?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Browse for folder where Data Source can be found.</source>
        <translation>Den Ordner wählen, in dem die Datenquelle liegt.</translation>
    </message>
    <message>
        <source>ODBC Connection String</source>
        <translation>ODBC-Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>Choose a Vantero file to copy DS Connection</source>
        <translation>Eine Vantero-Datei wählen, deren Datenquelle übernommen wird</translation>
    </message>
    <message>
        <source>Vantero Files (*.vnt)</source>
        <translation>Vantero-Dateien (*.vnt)</translation>
    </message>
    <message>
        <source>Template fields will be deleted!</source>
        <translation>Die Felder der Vorlage werden gelöscht!</translation>
    </message>
    <message>
        <source>Clear current Data Source definition?</source>
        <translation>Die aktuelle Datenquelle entfernen?</translation>
    </message>
</context>
<context>
    <name>TfrmODBCWiz</name>
    <message>
        <source>Connect to a Data Source</source>
        <translation>Mit einer Datenquelle verbinden</translation>
    </message>
    <message>
        <source>MS Access Database</source>
        <translation>MS-Access-Datenbank</translation>
    </message>
    <message>
        <source>MS Excel WorkBook</source>
        <translation>MS-Excel-Arbeitsmappe</translation>
    </message>
    <message>
        <source>CSV Text File</source>
        <translation>CSV-Textdatei</translation>
    </message>
    <message>
        <source>Other Data Source</source>
        <translation>Andere Datenquelle</translation>
    </message>
    <message>
        <source>No Data Source</source>
        <translation>Keine Datenquelle</translation>
    </message>
    <message>
        <source>MS Access and MS Excel are trademarks</source>
        <translation>MS Access und MS Excel sind Marken</translation>
    </message>
    <message>
        <source>of their respective owner.</source>
        <translation>ihres jeweiligen Inhabers.</translation>
    </message>
</context>
<context>
    <name>TfrmObjectProps</name>
    <message>
        <source>Object Properties</source>
        <translation>Objekteigenschaften</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Baseline</source>
        <translation>Grundlinie</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
    <message>
        <source>&amp;Vertical alignment:</source>
        <translation>&amp;Vertikale Ausrichtung:</translation>
    </message>
</context>
<context>
    <name>TfrmPageSetup</name>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Hochformat</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>&amp;Oben:</translation>
    </message>
    <message>
        <source>&amp;Bottom:</source>
        <translation>U&amp;nten:</translation>
    </message>
    <message>
        <source>L&amp;eft:</source>
        <translation>&amp;Links:</translation>
    </message>
    <message>
        <source>&amp;Right:</source>
        <translation>&amp;Rechts:</translation>
    </message>
    <message>
        <source>&amp;Mirror margins on facing pages</source>
        <translation>Ränder auf gegenüberliegenden Seiten &amp;spiegeln</translation>
    </message>
    <message>
        <source>Header and footer</source>
        <translation>Kopf- und Fußzeile</translation>
    </message>
    <message>
        <source>&amp;Header:</source>
        <translation>&amp;Kopfzeile:</translation>
    </message>
    <message>
        <source>from top:</source>
        <translation>von oben:</translation>
    </message>
    <message>
        <source>&amp;Footer:</source>
        <translation>&amp;Fußzeile:</translation>
    </message>
    <message>
        <source>from bottom:</source>
        <translation>von unten:</translation>
    </message>
    <message>
        <source>Paper code %1</source>
        <translation>Papiercode %1</translation>
    </message>
    <message>
        <source> in</source>
        <translation> Zoll</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
</context>
<context>
    <name>TfrmParaBorder</name>
    <message>
        <source>Borders and Background</source>
        <translation>Rahmen und Hintergrund</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Border &amp;width:</source>
        <translation>Rahmen&amp;breite:</translation>
    </message>
    <message>
        <source>Border &amp;color:</source>
        <translation>Rahmen&amp;farbe:</translation>
    </message>
    <message>
        <source>&amp;Padding:</source>
        <translation>&amp;Abstand:</translation>
    </message>
    <message>
        <source>&amp;Background:</source>
        <translation>&amp;Hintergrund:</translation>
    </message>
</context>
<context>
    <name>TfrmParagraph</name>
    <message>
        <source>Paragraph</source>
        <translation>Absatz</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Blocksatz</translation>
    </message>
    <message>
        <source>&amp;Alignment:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
    <message>
        <source>&amp;Left indent:</source>
        <translation>Einzug &amp;links:</translation>
    </message>
    <message>
        <source>&amp;Right indent:</source>
        <translation>Einzug &amp;rechts:</translation>
    </message>
    <message>
        <source>&amp;First line:</source>
        <translation>&amp;Erste Zeile:</translation>
    </message>
    <message>
        <source>Space &amp;before:</source>
        <translation>Abstand &amp;vor:</translation>
    </message>
    <message>
        <source>Space a&amp;fter:</source>
        <translation>Abstand &amp;nach:</translation>
    </message>
    <message>
        <source>Line &amp;spacing:</source>
        <translation>&amp;Zeilenabstand:</translation>
    </message>
</context>
<context>
    <name>TfrmPasteSpecial</name>
    <message>
        <source>Paste Special</source>
        <translation>Inhalte einfügen</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Unformatierter Text</translation>
    </message>
    <message>
        <source>Formatted text (HTML)</source>
        <translation>Formatierter Text (HTML)</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Vantero template content</source>
        <translation>Inhalt einer Vantero-Vorlage</translation>
    </message>
</context>
<context>
    <name>TfrmPrint</name>
    <message>
        <source>Merge Fields</source>
        <translation>Seriendruck</translation>
    </message>
    <message>
        <source>Repeat Labels</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Kopien</translation>
    </message>
    <message>
        <source>Now over label</source>
        <translation>Jetzt über Etikett</translation>
    </message>
    <message>
        <source>Records Read :</source>
        <translation>Gelesene Sätze:</translation>
    </message>
    <message>
        <source>each time I click print, ask for parameters.</source>
        <translation>bei jedem Drucken nach Parametern fragen.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Edit/Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Drucker...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Calibration...</source>
        <translation>Kalibrieren...</translation>
    </message>
    <message>
        <source>The chosen printer&apos;s offset and scale, and its alignment sheet</source>
        <translation>Versatz und Maßstab des gewählten Druckers und sein Ausrichtungsblatt</translation>
    </message>
    <message>
        <source>Unable to open DataSource!</source>
        <translation>Die Datenquelle kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not be started.</source>
        <translation>Der Drucker „%1“ konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Merge Problems</source>
        <translation>Probleme beim Seriendruck</translation>
    </message>
    <message numerus="yes">
        <source>%n place(s) of the printed merge do not show the data as it is:</source>
        <translation>
            <numerusform>%n Stelle des gedruckten Seriendrucks zeigt die Daten nicht so, wie sie sind:</numerusform>
            <numerusform>%n Stellen des gedruckten Seriendrucks zeigen die Daten nicht so, wie sie sind:</numerusform>
        </translation>
    </message>
    <message>
        <source>Every label will show the same record: no field of this sheet reads the next record.</source>
        <translation>Jedes Etikett wird denselben Datensatz zeigen: kein Feld dieses Bogens liest den nächsten Datensatz.</translation>
    </message>
    <message>
        <source>The first label holds no field that could: give one of its fields the action &quot;Read Record After&quot; in the editor.</source>
        <translation>Das erste Etikett enthält kein Feld, das es könnte: geben Sie im Editor einem seiner Felder die Aktion „Datensatz nachher lesen“.</translation>
    </message>
    <message>
        <source>Merge the sheet as it is?</source>
        <translation>Den Bogen so zusammenführen, wie er ist?</translation>
    </message>
    <message>
        <source>Add &quot;Read Record After&quot; to the last field of the first label (%1), and of every label equal to it, before merging?</source>
        <translation>„Datensatz nachher lesen“ vor dem Zusammenführen dem letzten Feld des ersten Etiketts (%1) und jedes gleichen Etiketts geben?</translation>
    </message>
    <message>
        <source>No merges the sheet as it is.</source>
        <translation>Mit „Nein“ wird der Bogen so zusammengeführt, wie er ist.</translation>
    </message>
    <message>
        <source>Copies from column</source>
        <translation>Kopien aus Spalte</translation>
    </message>
    <message>
        <source>Each record is merged as many times as this column says (0 leaves it out).</source>
        <translation>Jeder Datensatz wird so oft zusammengeführt, wie diese Spalte angibt (0 lässt ihn aus).</translation>
    </message>
    <message>
        <source>(each record once)</source>
        <translation>(jeder Datensatz einmal)</translation>
    </message>
</context>
<context>
    <name>TfrmQryWizard</name>
    <message>
        <source>Query Wizard</source>
        <translation>Abfrage-Assistent</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Bedingung</translation>
    </message>
    <message>
        <source>Ask Me Later</source>
        <translation>Später fragen</translation>
    </message>
    <message>
        <source>Order by</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>SQL ok, but Data Source is empty!</source>
        <translation>SQL in Ordnung, aber die Datenquelle ist leer!</translation>
    </message>
    <message>
        <source>SQL syntax error!</source>
        <translation>SQL-Syntaxfehler!</translation>
    </message>
</context>
<context>
    <name>TfrmSplash</name>
    <message>
        <source>Welcome!</source>
        <translation>Willkommen!</translation>
    </message>
    <message>
        <source>What would you like to do?</source>
        <translation>Was möchten Sie tun?</translation>
    </message>
    <message>
        <source>Open Template</source>
        <translation>Vorlage öffnen</translation>
    </message>
    <message>
        <source>Open Last Template</source>
        <translation>Letzte Vorlage öffnen</translation>
    </message>
    <message>
        <source>New Template</source>
        <translation>Neue Vorlage</translation>
    </message>
    <message>
        <source>New Label Template</source>
        <translation>Neue Etikettenvorlage</translation>
    </message>
    <message>
        <source>Help and Tutorial (web)</source>
        <translation>Hilfe und Einführung (Web)</translation>
    </message>
</context>
<context>
    <name>TfrmSymbol</name>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
</context>
<context>
    <name>TfrmTableProps</name>
    <message>
        <source>Table Properties</source>
        <translation>Tabelleneigenschaften</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Table Color</source>
        <translation>Tabellenfarbe</translation>
    </message>
    <message>
        <source>&amp;Border width:</source>
        <translation>&amp;Rahmenbreite:</translation>
    </message>
    <message>
        <source>Cell &amp;padding:</source>
        <translation>Zellen&amp;innenabstand:</translation>
    </message>
    <message>
        <source>Cell &amp;spacing:</source>
        <translation>Zellen&amp;abstand:</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Alignment:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
</context>
<context>
    <name>TrvActionsResource</name>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Text Background Color</source>
        <translation>Texthintergrundfarbe</translation>
    </message>
    <message>
        <source>Paragraph Background Color</source>
        <translation>Absatzhintergrundfarbe</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Cannot read the picture &quot;%1&quot;: %2.</source>
        <translation>Das Bild „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a picture this program can read.</source>
        <translation>„%1“ ist kein Bild, das dieses Programm lesen kann.</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;: %2.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp);;Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.ico)</source>
        <translation>Bitmaps (*.bmp);;Bilder (*.bmp *.png *.jpg *.jpeg *.gif *.ico)</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Insert File</source>
        <translation>Datei einfügen</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Start a new template.</source>
        <translation>Eine neue Vorlage beginnen.</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open a template.</source>
        <translation>Eine Vorlage öffnen.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the template.</source>
        <translation>Die Vorlage speichern.</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the template under a new name.</source>
        <translation>Die Vorlage unter einem neuen Namen speichern.</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Write the template to a PDF, HTML, OpenDocument or text file.</source>
        <translation>Die Vorlage als PDF-, HTML-, OpenDocument- oder Textdatei schreiben.</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>Seite &amp;einrichten...</translation>
    </message>
    <message>
        <source>Paper, margins, header and footer of the template.</source>
        <translation>Papier, Ränder, Kopf- und Fußzeile der Vorlage.</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Seiten&amp;ansicht</translation>
    </message>
    <message>
        <source>See the pages as they will print.</source>
        <translation>Die Seiten so sehen, wie sie gedruckt werden.</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print the template.</source>
        <translation>Die Vorlage drucken.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the template without asking.</source>
        <translation>Die Vorlage ohne Nachfrage drucken.</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last change.</source>
        <translation>Die letzte Änderung rückgängig machen.</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Redo the change undone last.</source>
        <translation>Die zuletzt rückgängig gemachte Änderung wiederholen.</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Move the selection to the clipboard.</source>
        <translation>Die Markierung in die Zwischenablage verschieben.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selection to the clipboard.</source>
        <translation>Die Markierung in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Insert the clipboard&apos;s content.</source>
        <translation>Den Inhalt der Zwischenablage einfügen.</translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation>Inhalte ein&amp;fügen...</translation>
    </message>
    <message>
        <source>Insert the clipboard&apos;s content in a format you choose.</source>
        <translation>Den Inhalt der Zwischenablage in einem gewählten Format einfügen.</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find text.</source>
        <translation>Text suchen.</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find the text again.</source>
        <translation>Den Text erneut suchen.</translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <translation>&amp;Ersetzen...</translation>
    </message>
    <message>
        <source>Replace text.</source>
        <translation>Text ersetzen.</translation>
    </message>
    <message>
        <source>Character &amp;Case...</source>
        <translation>Groß-/&amp;Kleinschreibung...</translation>
    </message>
    <message>
        <source>Change the case of the selected text.</source>
        <translation>Groß- und Kleinschreibung des markierten Textes ändern.</translation>
    </message>
    <message>
        <source>Insert Pa&amp;ge Break</source>
        <translation>Seiten&amp;umbruch einfügen</translation>
    </message>
    <message>
        <source>Start a new page at the caret.</source>
        <translation>An der Schreibmarke eine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>Re&amp;move Page Break</source>
        <translation>Seitenumbruch ent&amp;fernen</translation>
    </message>
    <message>
        <source>Remove the page break before the paragraph.</source>
        <translation>Den Seitenumbruch vor dem Absatz entfernen.</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles markieren</translation>
    </message>
    <message>
        <source>Select the whole document.</source>
        <translation>Das ganze Dokument markieren.</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source> (Standard)</source>
        <translation> (Standard)</translation>
    </message>
    <message>
        <source>Change the font.</source>
        <translation>Die Schriftart ändern.</translation>
    </message>
    <message>
        <source> (Advanced)</source>
        <translation> (Erweitert)</translation>
    </message>
    <message>
        <source>Change the font and its effects.</source>
        <translation>Schriftart und Effekte ändern.</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>Bold text.</source>
        <translation>Fetter Text.</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>Italic text.</source>
        <translation>Kursiver Text.</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>Underlined text.</source>
        <translation>Unterstrichener Text.</translation>
    </message>
    <message>
        <source>&amp;Strike Out</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>Struck out text.</source>
        <translation>Durchgestrichener Text.</translation>
    </message>
    <message>
        <source>&amp;All Capitals</source>
        <translation>&amp;Großbuchstaben</translation>
    </message>
    <message>
        <source>Text shown in capital letters.</source>
        <translation>Text in Großbuchstaben anzeigen.</translation>
    </message>
    <message>
        <source>&amp;Overline</source>
        <translation>Ü&amp;berstrichen</translation>
    </message>
    <message>
        <source>A line over the text.</source>
        <translation>Eine Linie über dem Text.</translation>
    </message>
    <message>
        <source>&amp;Shrink Font</source>
        <translation>Schrift ver&amp;kleinern</translation>
    </message>
    <message>
        <source>The next smaller font size.</source>
        <translation>Die nächstkleinere Schriftgröße.</translation>
    </message>
    <message>
        <source>&amp;Grow Font</source>
        <translation>Schrift &amp;vergrößern</translation>
    </message>
    <message>
        <source>The next larger font size.</source>
        <translation>Die nächstgrößere Schriftgröße.</translation>
    </message>
    <message>
        <source>S&amp;hrink Font By One Point</source>
        <translation>Schrift um einen Punkt ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Make the font one point smaller.</source>
        <translation>Die Schrift um einen Punkt verkleinern.</translation>
    </message>
    <message>
        <source>G&amp;row Font By One Point</source>
        <translation>Schrift um einen Punkt ver&amp;größern</translation>
    </message>
    <message>
        <source>Make the font one point larger.</source>
        <translation>Die Schrift um einen Punkt vergrößern.</translation>
    </message>
    <message>
        <source>Text &amp;Color...</source>
        <translation>Text&amp;farbe...</translation>
    </message>
    <message>
        <source>The colour of the text.</source>
        <translation>Die Farbe des Textes.</translation>
    </message>
    <message>
        <source>Text Bac&amp;kground Color...</source>
        <translation>Text&amp;hintergrundfarbe...</translation>
    </message>
    <message>
        <source>The colour behind the text.</source>
        <translation>Die Farbe hinter dem Text.</translation>
    </message>
    <message>
        <source>P&amp;aragraph...</source>
        <translation>&amp;Absatz...</translation>
    </message>
    <message>
        <source>Alignment, indents and spacing.</source>
        <translation>Ausrichtung, Einzüge und Abstände.</translation>
    </message>
    <message>
        <source>&amp;Borders and Background...</source>
        <translation>&amp;Rahmen und Hintergrund...</translation>
    </message>
    <message>
        <source>A border and a background for the paragraph.</source>
        <translation>Ein Rahmen und ein Hintergrund für den Absatz.</translation>
    </message>
    <message>
        <source>Align &amp;Left</source>
        <translation>&amp;Linksbündig</translation>
    </message>
    <message>
        <source>Align the paragraph to the left.</source>
        <translation>Den Absatz links ausrichten.</translation>
    </message>
    <message>
        <source>Align &amp;Center</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>Centre the paragraph.</source>
        <translation>Den Absatz zentrieren.</translation>
    </message>
    <message>
        <source>Align &amp;Right</source>
        <translation>&amp;Rechtsbündig</translation>
    </message>
    <message>
        <source>Align the paragraph to the right.</source>
        <translation>Den Absatz rechts ausrichten.</translation>
    </message>
    <message>
        <source>&amp;Justify</source>
        <translation>&amp;Blocksatz</translation>
    </message>
    <message>
        <source>Align the paragraph to both sides.</source>
        <translation>Den Absatz an beiden Seiten ausrichten.</translation>
    </message>
    <message>
        <source>Bullets and &amp;Numbering...</source>
        <translation>Aufzählungen und &amp;Nummerierung...</translation>
    </message>
    <message>
        <source>Make the paragraphs a list.</source>
        <translation>Die Absätze zu einer Liste machen.</translation>
    </message>
    <message>
        <source>&amp;Bullets</source>
        <translation>&amp;Aufzählungszeichen</translation>
    </message>
    <message>
        <source>A bulleted list.</source>
        <translation>Eine Liste mit Aufzählungszeichen.</translation>
    </message>
    <message>
        <source>&amp;Numbering</source>
        <translation>&amp;Nummerierung</translation>
    </message>
    <message>
        <source>A numbered list.</source>
        <translation>Eine nummerierte Liste.</translation>
    </message>
    <message>
        <source>&amp;Word Wrap</source>
        <translation>&amp;Zeilenumbruch</translation>
    </message>
    <message>
        <source>Wrap the paragraph&apos;s lines.</source>
        <translation>Die Zeilen des Absatzes umbrechen.</translation>
    </message>
    <message>
        <source>&amp;Decrease Indent</source>
        <translation>Einzug &amp;verkleinern</translation>
    </message>
    <message>
        <source>Move the paragraph to the left.</source>
        <translation>Den Absatz nach links rücken.</translation>
    </message>
    <message>
        <source>&amp;Increase Indent</source>
        <translation>Einzug ver&amp;größern</translation>
    </message>
    <message>
        <source>Move the paragraph to the right.</source>
        <translation>Den Absatz nach rechts rücken.</translation>
    </message>
    <message>
        <source>Single Line Spacing</source>
        <translation>Einfacher Zeilenabstand</translation>
    </message>
    <message>
        <source>Single line spacing.</source>
        <translation>Einfacher Zeilenabstand.</translation>
    </message>
    <message>
        <source>1.5 Line Spacing</source>
        <translation>Zeilenabstand 1,5</translation>
    </message>
    <message>
        <source>One and a half line spacing.</source>
        <translation>Anderthalbfacher Zeilenabstand.</translation>
    </message>
    <message>
        <source>Double Line Spacing</source>
        <translation>Doppelter Zeilenabstand</translation>
    </message>
    <message>
        <source>Double line spacing.</source>
        <translation>Doppelter Zeilenabstand.</translation>
    </message>
    <message>
        <source>Paragraph Back&amp;ground Color...</source>
        <translation>Absatz&amp;hintergrundfarbe...</translation>
    </message>
    <message>
        <source>The colour behind the paragraph.</source>
        <translation>Die Farbe hinter dem Absatz.</translation>
    </message>
    <message>
        <source>&amp;Background...</source>
        <translation>&amp;Hintergrund...</translation>
    </message>
    <message>
        <source>The background of the document.</source>
        <translation>Der Hintergrund des Dokuments.</translation>
    </message>
    <message>
        <source>Background &amp;Color...</source>
        <translation>Hintergrund&amp;farbe...</translation>
    </message>
    <message>
        <source>The colour of the document.</source>
        <translation>Die Farbe des Dokuments.</translation>
    </message>
    <message>
        <source>&amp;Fill Color...</source>
        <translation>&amp;Füllfarbe...</translation>
    </message>
    <message>
        <source>The colour of the selected cells or paragraphs.</source>
        <translation>Die Farbe der markierten Zellen oder Absätze.</translation>
    </message>
    <message>
        <source>Object &amp;Properties...</source>
        <translation>Objekt&amp;eigenschaften...</translation>
    </message>
    <message>
        <source>Size and alignment of the picture or table.</source>
        <translation>Größe und Ausrichtung des Bildes oder der Tabelle.</translation>
    </message>
    <message>
        <source>&amp;File...</source>
        <translation>&amp;Datei...</translation>
    </message>
    <message>
        <source>Insert a file at the caret.</source>
        <translation>Eine Datei an der Schreibmarke einfügen.</translation>
    </message>
    <message>
        <source>&amp;Picture...</source>
        <translation>&amp;Bild...</translation>
    </message>
    <message>
        <source>Insert a picture.</source>
        <translation>Ein Bild einfügen.</translation>
    </message>
    <message>
        <source>&amp;Horizontal Line</source>
        <translation>&amp;Horizontale Linie</translation>
    </message>
    <message>
        <source>Insert a horizontal line.</source>
        <translation>Eine horizontale Linie einfügen.</translation>
    </message>
    <message>
        <source>Hypertext &amp;Link...</source>
        <translation>Hyper&amp;link...</translation>
    </message>
    <message>
        <source>Insert a hyperlink.</source>
        <translation>Einen Hyperlink einfügen.</translation>
    </message>
    <message>
        <source>&amp;Symbol...</source>
        <translation>Sonder&amp;zeichen...</translation>
    </message>
    <message>
        <source>Insert a character.</source>
        <translation>Ein Zeichen einfügen.</translation>
    </message>
    <message>
        <source>&amp;Insert Table...</source>
        <translation>Tabelle &amp;einfügen...</translation>
    </message>
    <message>
        <source>Insert a table.</source>
        <translation>Eine Tabelle einfügen.</translation>
    </message>
    <message>
        <source>Insert Column &amp;Left</source>
        <translation>Spalte &amp;links einfügen</translation>
    </message>
    <message>
        <source>Insert a column left of the caret.</source>
        <translation>Eine Spalte links der Schreibmarke einfügen.</translation>
    </message>
    <message>
        <source>Insert Column &amp;Right</source>
        <translation>Spalte &amp;rechts einfügen</translation>
    </message>
    <message>
        <source>Insert a column right of the caret.</source>
        <translation>Eine Spalte rechts der Schreibmarke einfügen.</translation>
    </message>
    <message>
        <source>Insert Row &amp;Above</source>
        <translation>Zeile &amp;oberhalb einfügen</translation>
    </message>
    <message>
        <source>Insert rows above the selected ones.</source>
        <translation>Zeilen oberhalb der markierten einfügen.</translation>
    </message>
    <message>
        <source>Insert Row &amp;Below</source>
        <translation>Zeile &amp;unterhalb einfügen</translation>
    </message>
    <message>
        <source>Insert rows below the selected ones.</source>
        <translation>Zeilen unterhalb der markierten einfügen.</translation>
    </message>
    <message>
        <source>Delete R&amp;ows</source>
        <translation>&amp;Zeilen löschen</translation>
    </message>
    <message>
        <source>Delete the selected rows.</source>
        <translation>Die markierten Zeilen löschen.</translation>
    </message>
    <message>
        <source>Delete Col&amp;umns</source>
        <translation>Spa&amp;lten löschen</translation>
    </message>
    <message>
        <source>Delete the selected columns.</source>
        <translation>Die markierten Spalten löschen.</translation>
    </message>
    <message>
        <source>&amp;Delete Table</source>
        <translation>Tabelle &amp;löschen</translation>
    </message>
    <message>
        <source>Delete the table.</source>
        <translation>Die Tabelle löschen.</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <source>Select the table.</source>
        <translation>Die Tabelle markieren.</translation>
    </message>
    <message>
        <source>&amp;Columns</source>
        <translation>&amp;Spalten</translation>
    </message>
    <message>
        <source>Select the columns.</source>
        <translation>Die Spalten markieren.</translation>
    </message>
    <message>
        <source>&amp;Rows</source>
        <translation>&amp;Zeilen</translation>
    </message>
    <message>
        <source>Select the rows.</source>
        <translation>Die Zeilen markieren.</translation>
    </message>
    <message>
        <source>C&amp;ell</source>
        <translation>Z&amp;elle</translation>
    </message>
    <message>
        <source>Select the cell.</source>
        <translation>Die Zelle markieren.</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Oben</translation>
    </message>
    <message>
        <source>Align the cell contents to the top.</source>
        <translation>Den Zellinhalt oben ausrichten.</translation>
    </message>
    <message>
        <source>&amp;Middle</source>
        <translation>&amp;Mitte</translation>
    </message>
    <message>
        <source>Centre the cell contents vertically.</source>
        <translation>Den Zellinhalt vertikal zentrieren.</translation>
    </message>
    <message>
        <source>&amp;Bottom</source>
        <translation>&amp;Unten</translation>
    </message>
    <message>
        <source>Align the cell contents to the bottom.</source>
        <translation>Den Zellinhalt unten ausrichten.</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>The table&apos;s alignment for the cell contents.</source>
        <translation>Die Ausrichtung der Tabelle für den Zellinhalt.</translation>
    </message>
    <message>
        <source>&amp;Left Border</source>
        <translation>Rahmen &amp;links</translation>
    </message>
    <message>
        <source>The cells&apos; left border.</source>
        <translation>Der linke Rahmen der Zellen.</translation>
    </message>
    <message>
        <source>&amp;Top Border</source>
        <translation>Rahmen &amp;oben</translation>
    </message>
    <message>
        <source>The cells&apos; top border.</source>
        <translation>Der obere Rahmen der Zellen.</translation>
    </message>
    <message>
        <source>&amp;Right Border</source>
        <translation>Rahmen &amp;rechts</translation>
    </message>
    <message>
        <source>The cells&apos; right border.</source>
        <translation>Der rechte Rahmen der Zellen.</translation>
    </message>
    <message>
        <source>&amp;Bottom Border</source>
        <translation>Rahmen &amp;unten</translation>
    </message>
    <message>
        <source>The cells&apos; bottom border.</source>
        <translation>Der untere Rahmen der Zellen.</translation>
    </message>
    <message>
        <source>&amp;All Borders</source>
        <translation>&amp;Alle Rahmen</translation>
    </message>
    <message>
        <source>Every border of the cells.</source>
        <translation>Alle Rahmen der Zellen.</translation>
    </message>
    <message>
        <source>&amp;No Borders</source>
        <translation>&amp;Keine Rahmen</translation>
    </message>
    <message>
        <source>No border around the cells.</source>
        <translation>Kein Rahmen um die Zellen.</translation>
    </message>
    <message>
        <source>&amp;Split Cells</source>
        <translation>Zellen &amp;teilen</translation>
    </message>
    <message>
        <source>Split the merged cell.</source>
        <translation>Die verbundene Zelle teilen.</translation>
    </message>
    <message>
        <source>&amp;Merge Cells</source>
        <translation>Zellen &amp;verbinden</translation>
    </message>
    <message>
        <source>Merge the selected cells.</source>
        <translation>Die markierten Zellen verbinden.</translation>
    </message>
    <message>
        <source>Show &amp;Grid Lines</source>
        <translation>&amp;Gitternetzlinien anzeigen</translation>
    </message>
    <message>
        <source>Show the lines of borderless tables.</source>
        <translation>Die Linien rahmenloser Tabellen anzeigen.</translation>
    </message>
    <message>
        <source>Table &amp;Properties...</source>
        <translation>Tabellen&amp;eigenschaften...</translation>
    </message>
    <message>
        <source>Borders, spacing and colour of the table.</source>
        <translation>Rahmen, Abstände und Farbe der Tabelle.</translation>
    </message>
    <message>
        <source>&amp;Nonprinting Characters</source>
        <translation>&amp;Formatierungszeichen</translation>
    </message>
    <message>
        <source>Show spaces, tabs and paragraph ends.</source>
        <translation>Leerzeichen, Tabulatoren und Absatzenden anzeigen.</translation>
    </message>
    <message>
        <source>Vantero Files (*.vnt);;RTF Files (*.rtf);;XML Files (*.xml);;Text Files (*.txt);;HTML Files (*.htm *.html)</source>
        <translation>Vantero-Dateien (*.vnt);;RTF-Dateien (*.rtf);;XML-Dateien (*.xml);;Textdateien (*.txt);;HTML-Dateien (*.htm *.html)</translation>
    </message>
</context>
<context>
    <name>XmlReader</name>
    <message>
        <source>it has no &quot;%1&quot; element</source>
        <translation>sie hat kein Element „%1“</translation>
    </message>
    <message>
        <source>%1 is no template in XML: line %2: %3</source>
        <translation>%1 ist keine Vorlage in XML: Zeile %2: %3</translation>
    </message>
    <message>
        <source>tables nest too deeply</source>
        <translation>Tabellen sind zu tief verschachtelt</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>there is no default printer</source>
        <translation>es gibt keinen Standarddrucker</translation>
    </message>
    <message>
        <source>there is no printer named &quot;%1&quot;</source>
        <translation>es gibt keinen Drucker namens „%1“</translation>
    </message>
</context>
</TS>
