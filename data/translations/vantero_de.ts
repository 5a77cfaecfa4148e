<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
        <source>The printer "%1" could not be started.</source>
        <translation>Der Drucker „%1“ konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Not available in this version of Vantero.</source>
        <translation>In dieser Version von Vantero nicht verfügbar.</translation>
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
        <source>Vantero cannot export to "%1" files: choose PDF, HTML, OpenDocument text or text.</source>
        <translation>Vantero kann nicht in „%1“-Dateien exportieren: wählen Sie PDF, HTML, OpenDocument-Text oder Text.</translation>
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
        <source>Cannot read the picture "%1": %2.</source>
        <translation>Das Bild „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>"%1" is not a picture this program can read.</source>
        <translation>„%1“ ist kein Bild, das dieses Programm lesen kann.</translation>
    </message>
    <message>
        <source>Cannot read the file "%1": %2.</source>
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
        <source>Vantero Files (*.vnt);;Text Files (*.txt);;HTML Files (*.htm *.html)</source>
        <translation>Vantero-Dateien (*.vnt);;Textdateien (*.txt);;HTML-Dateien (*.htm *.html)</translation>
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
        <source>Insert the clipboard's content.</source>
        <translation>Den Inhalt der Zwischenablage einfügen.</translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation>Inhalte ein&amp;fügen...</translation>
    </message>
    <message>
        <source>Insert the clipboard's content in a format you choose.</source>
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
        <source>Wrap the paragraph's lines.</source>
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
        <source>The table's alignment for the cell contents.</source>
        <translation>Die Ausrichtung der Tabelle für den Zellinhalt.</translation>
    </message>
    <message>
        <source>&amp;Left Border</source>
        <translation>Rahmen &amp;links</translation>
    </message>
    <message>
        <source>The cells' left border.</source>
        <translation>Der linke Rahmen der Zellen.</translation>
    </message>
    <message>
        <source>&amp;Top Border</source>
        <translation>Rahmen &amp;oben</translation>
    </message>
    <message>
        <source>The cells' top border.</source>
        <translation>Der obere Rahmen der Zellen.</translation>
    </message>
    <message>
        <source>&amp;Right Border</source>
        <translation>Rahmen &amp;rechts</translation>
    </message>
    <message>
        <source>The cells' right border.</source>
        <translation>Der rechte Rahmen der Zellen.</translation>
    </message>
    <message>
        <source>&amp;Bottom Border</source>
        <translation>Rahmen &amp;unten</translation>
    </message>
    <message>
        <source>The cells' bottom border.</source>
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
</context>
<context>
    <name>ActionDialogs</name>
    <message>
        <source> pt</source>
        <translation> pt</translation>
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
    <name>TfrmSymbol</name>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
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
    <name>DocumentExport</name>
    <message>
        <source>Cannot export to "%1": %2.</source>
        <translation>Export nach „%1“ nicht möglich: %2.</translation>
    </message>
    <message>
        <source>the OpenDocument writer failed</source>
        <translation>das Schreiben des OpenDocument-Formats schlug fehl</translation>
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
</TS>
