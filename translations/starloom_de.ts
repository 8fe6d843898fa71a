<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ErrorReport</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>%1 crashed: %2</source>
        <translation>%1 ist abgestürzt: %2</translation>
    </message>
    <message>
        <source>%1 was cancelled.</source>
        <translation>%1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 did not end in time: %2</source>
        <translation>%1 wurde nicht rechtzeitig fertig: %2</translation>
    </message>
    <message>
        <source>%1 ended with exit code %2.</source>
        <translation>%1 endete mit dem Rückgabewert %2.</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stopping ..</source>
        <translation>Wird abgebrochen ..</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Suchen in:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>Datei&amp;name:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Wählen</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Zum übergeordneten Ordner</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Einen neuen Ordner anlegen</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Als Liste anzeigen</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Mit Details anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>&amp;Versteckte Dateien zeigen</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Neuer Ordner</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Zuletzt besucht</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Soll &apos;%1&apos; wirklich gelöscht werden?</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Geändert am</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>All other platforms</comment>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>QShortcut</name>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
</context>
<context>
    <name>starloom::GenerateRefusal</name>
    <message>
        <source>Not enough space for %1 planet %2 ly apart</source>
        <translation>Nicht genug Platz für %1 Planeten im Abstand von %2 Lj</translation>
    </message>
    <message>
        <source>Not enough space for %1 planets %2 ly apart</source>
        <translation>Nicht genug Platz für %1 Planeten im Abstand von %2 Lj</translation>
    </message>
    <message>
        <source>Not enough space for %1 planet</source>
        <translation>Nicht genug Platz für %1 Planeten</translation>
    </message>
    <message>
        <source>Not enough space for %1 planets</source>
        <translation>Nicht genug Platz für %1 Planeten</translation>
    </message>
    <message>
        <source>no planet</source>
        <translation>keinen Planeten</translation>
    </message>
    <message>
        <source>at most 1 planet</source>
        <translation>höchstens 1 Planeten</translation>
    </message>
    <message>
        <source>at most %1 planets</source>
        <translation>höchstens %1 Planeten</translation>
    </message>
    <message>
        <source>: a rectangle of %1 x %2 ly holds %3 (one fewer than its %4 square ly)</source>
        <translation>: ein Rechteck von %1 x %2 Lj fasst %3 (einen weniger als seine %4 Quadrat-Lj)</translation>
    </message>
    <message>
        <source>: this shape holds about %1</source>
        <translation>: diese Form fasst etwa %1</translation>
    </message>
</context>
<context>
    <name>starloom::MapFileWatch</name>
    <message>
        <source>%1 was changed by another program since it was opened. Overwrite it?</source>
        <translation>%1 wurde seit dem Öffnen von einem anderen Programm geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>%1 was changed by another program. Read it again?</source>
        <translation>%1 wurde von einem anderen Programm geändert. Neu einlesen?</translation>
    </message>
</context>
<context>
    <name>starloom::MapHistory</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
</context>
<context>
    <name>starloom::MapRecovery</name>
    <message>
        <source>a new map</source>
        <translation>einer neuen Karte</translation>
    </message>
    <message>
        <source>Restore the unsaved changes to %1 from %2?</source>
        <translation>Die ungesicherten Änderungen an %1 vom %2 wiederherstellen?</translation>
    </message>
    <message>
        <source>Unsaved changes are not protected: %1</source>
        <translation>Ungesicherte Änderungen sind nicht geschützt: %1</translation>
    </message>
    <message>
        <source>The copy that restores them after a crash is tried again every minute; saving the map keeps them now.</source>
        <translation>Die Kopie, die sie nach einem Absturz wiederherstellt, wird jede Minute neu versucht; Speichern der Karte sichert sie sofort.</translation>
    </message>
</context>
<context>
    <name>starloom::StarListModel</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>starloom::TCheckMap</name>
    <message>
        <source>same position</source>
        <translation>gleiche Position</translation>
    </message>
    <message>
        <source>too close</source>
        <translation>zu nah</translation>
    </message>
    <message>
        <source>same name</source>
        <translation>gleicher Name</translation>
    </message>
    <message>
        <source>no name</source>
        <translation>kein Name</translation>
    </message>
    <message>
        <source>blank name</source>
        <translation>leerer Name</translation>
    </message>
    <message>
        <source>unshown character</source>
        <translation>nicht darstellbares Zeichen</translation>
    </message>
    <message>
        <source>off the plane</source>
        <translation>außerhalb der Ebene</translation>
    </message>
    <message>
        <source>star type</source>
        <translation>Sterntyp</translation>
    </message>
    <message>
        <source>unreached</source>
        <translation>unerreichbar</translation>
    </message>
    <message>
        <source>empty header</source>
        <translation>leerer Kopf</translation>
    </message>
    <message>
        <source>long header</source>
        <translation>langer Kopf</translation>
    </message>
    <message>
        <source>%1 stars on the position %2,%3</source>
        <translation>%1 Sterne auf der Position %2,%3</translation>
    </message>
    <message>
        <source>%1 ly apart, closer than the %2 ly asked for</source>
        <translation>%1 Lj voneinander, näher als die verlangten %2 Lj</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; %2 times (letter case ignored)</source>
        <translation>der Name &quot;%1&quot; %2-mal (ohne Rücksicht auf Groß- und Kleinschreibung)</translation>
    </message>
    <message>
        <source>the star has no name</source>
        <translation>der Stern hat keinen Namen</translation>
    </message>
    <message>
        <source>the name is blanks only</source>
        <translation>der Name besteht nur aus Leerzeichen</translation>
    </message>
    <message>
        <source>the name has a character that the game cannot show</source>
        <translation>der Name hat ein Zeichen, das das Spiel nicht darstellen kann</translation>
    </message>
    <message>
        <source>at %1,%2, off the game&apos;s plane (0 to 30000 ly)</source>
        <translation>bei %1,%2, außerhalb der Spielebene (0 bis 30000 Lj)</translation>
    </message>
    <message>
        <source>the star type %1 is none of 1 to 21</source>
        <translation>der Sterntyp %1 liegt nicht zwischen 1 und 21</translation>
    </message>
    <message>
        <source>isolated: no star within %1 ly</source>
        <translation>isoliert: kein Stern innerhalb von %1 Lj</translation>
    </message>
    <message>
        <source>a group of %1 stars that a ship of %2 ly cannot reach from the largest group (%3 stars)</source>
        <translation>eine Gruppe von %1 Sternen, die ein Schiff mit %2 Lj Reichweite von der größten Gruppe (%3 Sterne) aus nicht erreicht</translation>
    </message>
    <message>
        <source>the map&apos;s header is empty</source>
        <translation>der Kopf der Karte ist leer</translation>
    </message>
    <message>
        <source>the header has %1 characters; a binary map keeps the first %2</source>
        <translation>der Kopf hat %1 Zeichen; eine binäre Karte behält die ersten %2</translation>
    </message>
    <message>
        <source>check map</source>
        <translation>Karte prüfen</translation>
    </message>
    <message>
        <source>Stars that a ship of this range cannot reach from the largest group of linked stars</source>
        <translation>Sterne, die ein Schiff dieser Reichweite von der größten Gruppe verbundener Sterne aus nicht erreicht</translation>
    </message>
    <message>
        <source>Stars closer together than this</source>
        <translation>Sterne, die näher beieinander stehen</translation>
    </message>
    <message>
        <source>check again</source>
        <translation>erneut prüfen</translation>
    </message>
    <message>
        <source>kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Double click: show the star</source>
        <translation>Doppelklick: den Stern zeigen</translation>
    </message>
    <message>
        <source>mend</source>
        <translation>beheben</translation>
    </message>
    <message>
        <source>Names from the name pool for names twice or empty; a star off the plane back onto it; a star type to the nearest of 1 to 21</source>
        <translation>Namen aus dem Namenspool für doppelte oder leere Namen; ein Stern außerhalb der Ebene zurück auf sie; ein Sterntyp auf den nächsten von 1 bis 21</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>ships&apos; range:</source>
        <translation>Reichweite der Schiffe:</translation>
    </message>
    <message>
        <source>min. distance:</source>
        <translation>Mindestabstand:</translation>
    </message>
    <message>
        <source>The map has changed: check again</source>
        <translation>Die Karte hat sich geändert: erneut prüfen</translation>
    </message>
    <message>
        <source>Nothing found: players will find no fault of these kinds.</source>
        <translation>Nichts gefunden: Spieler finden keinen Fehler dieser Arten.</translation>
    </message>
    <message>
        <source>1 finding</source>
        <translation>1 Fund</translation>
    </message>
    <message>
        <source>%1 findings</source>
        <translation>%1 Funde</translation>
    </message>
    <message>
        <source>mend %1</source>
        <translation>%1 beheben</translation>
    </message>
    <message>
        <source>The map has changed since the check; it is checked again.</source>
        <translation>Die Karte hat sich seit der Prüfung geändert; sie wird erneut geprüft.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source> ly</source>
        <translation> Lj</translation>
    </message>
</context>
<context>
    <name>starloom::TExportImage</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export image</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>the whole map</source>
        <translation>die ganze Karte</translation>
    </message>
    <message>
        <source>the chart as shown</source>
        <translation>die Karte wie angezeigt</translation>
    </message>
    <message>
        <source>the chart&apos;s size (%1 x %2 px)</source>
        <translation>die Größe der Karte (%1 x %2 px)</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>screen</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Print..</source>
        <translation>Drucken..</translation>
    </message>
    <message>
        <source>Save as..</source>
        <translation>Speichern unter..</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>PNG image (*.png)|*.png|PDF document (*.pdf)|*.pdf|SVG drawing (*.svg)|*.svg</source>
        <translation>PNG-Bild (*.png)|*.png|PDF-Dokument (*.pdf)|*.pdf|SVG-Zeichnung (*.svg)|*.svg</translation>
    </message>
    <message>
        <source>%1 already exists. Overwrite?</source>
        <translation>%1 gibt es schon. Überschreiben?</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>%1 wird geschrieben</translation>
    </message>
    <message>
        <source>No printer is set up. Add one in the system&apos;s printer settings, or save the chart as a PDF file with &quot;Export image..&quot;.</source>
        <translation>Es ist kein Drucker eingerichtet. Bitte einen in den Druckereinstellungen des Systems hinzufügen, oder die Karte mit &quot;Bild exportieren..&quot; als PDF-Datei speichern.</translation>
    </message>
    <message>
        <source>%1 px is larger than a picture can be (at most %2 px a side)</source>
        <translation>%1 px ist größer, als ein Bild sein kann (höchstens %2 px je Seite)</translation>
    </message>
    <message>
        <source>drawing the chart</source>
        <translation>die Karte wird gezeichnet</translation>
    </message>
    <message>
        <source>encoding the picture</source>
        <translation>das Bild wird kodiert</translation>
    </message>
    <message>
        <source>handing the page to the printer</source>
        <translation>die Seite geht an den Drucker</translation>
    </message>
    <message>
        <source>writing the document</source>
        <translation>das Dokument wird geschrieben</translation>
    </message>
    <message>
        <source>%1, %2 MB</source>
        <translation>%1, %2 MB</translation>
    </message>
    <message>
        <source>Printing %1</source>
        <translation>%1 wird gedruckt</translation>
    </message>
</context>
<context>
    <name>starloom::THelp</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;About Starloom</source>
        <translation>&amp;Über Starloom</translation>
    </message>
    <message>
        <source>Starloom user guide</source>
        <translation>Starloom-Benutzerhandbuch</translation>
    </message>
    <message>
        <source>command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Starloom %1
A map editor for VGA Planets 4.

Starloom is free software under the MIT licence, copyright the Starloom authors (the file LICENSE).
Built with Qt %2 (running on Qt %3), used under the GNU LGPL version 3.</source>
        <translation>Starloom %1
Ein Karteneditor für VGA Planets 4.

Starloom ist freie Software unter der MIT-Lizenz, Copyright die Starloom-Autoren (die Datei LICENSE).
Gebaut mit Qt %2 (läuft mit Qt %3), verwendet unter der GNU LGPL Version 3.</translation>
    </message>
</context>
<context>
    <name>starloom::THistory</name>
    <message>
        <source>history</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>opened map</source>
        <translation>geöffnete Karte</translation>
    </message>
</context>
<context>
    <name>starloom::TMain</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open..</source>
        <translation>Ö&amp;ffnen..</translation>
    </message>
    <message>
        <source>&amp;Save..</source>
        <translation>&amp;Speichern..</translation>
    </message>
    <message>
        <source>Save &amp;as..</source>
        <translation>Speichern &amp;unter..</translation>
    </message>
    <message>
        <source>print with &amp;Map2Ps ..</source>
        <translation>mit &amp;Map2Ps drucken ..</translation>
    </message>
    <message>
        <source>&amp;Export image..</source>
        <translation>Bild &amp;exportieren..</translation>
    </message>
    <message>
        <source>P&amp;rint..</source>
        <translation>&amp;Drucken..</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;history ..</source>
        <translation>&amp;Verlauf ..</translation>
    </message>
    <message>
        <source>&amp;stamp ..</source>
        <translation>&amp;Stempel ..</translation>
    </message>
    <message>
        <source>&amp;Names</source>
        <translation>&amp;Namen</translation>
    </message>
    <message>
        <source>&amp;names..</source>
        <translation>&amp;Namen..</translation>
    </message>
    <message>
        <source>&amp;reroll Names</source>
        <translation>Namen neu &amp;würfeln</translation>
    </message>
    <message>
        <source>&amp;turn around</source>
        <translation>S&amp;piegeln</translation>
    </message>
    <message>
        <source>&amp;x-axis</source>
        <translation>an der &amp;x-Achse</translation>
    </message>
    <message>
        <source>&amp;y-axis</source>
        <translation>an der &amp;y-Achse</translation>
    </message>
    <message>
        <source>&amp;both</source>
        <translation>an &amp;beiden</translation>
    </message>
    <message>
        <source>r&amp;esize ..</source>
        <translation>&amp;Größe ändern ..</translation>
    </message>
    <message>
        <source>reroll te&amp;mps</source>
        <translation>&amp;Temperaturen neu würfeln</translation>
    </message>
    <message>
        <source>s&amp;ymmetry ..</source>
        <translation>S&amp;ymmetrie ..</translation>
    </message>
    <message>
        <source>&amp;options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Selection</source>
        <translation>&amp;Auswahl</translation>
    </message>
    <message>
        <source>select &amp;all</source>
        <translation>&amp;alles auswählen</translation>
    </message>
    <message>
        <source>&amp;copy selection</source>
        <translation>Auswahl &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;delete Selection</source>
        <translation>Auswahl &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>An&amp;sicht</translation>
    </message>
    <message>
        <source>&amp;map</source>
        <translation>&amp;Karte</translation>
    </message>
    <message>
        <source>&amp;IDs</source>
        <translation>&amp;IDs</translation>
    </message>
    <message>
        <source>&amp;Temperatures</source>
        <translation>&amp;Temperaturen</translation>
    </message>
    <message>
        <source>&amp;grid</source>
        <translation>&amp;Gitter</translation>
    </message>
    <message>
        <source>&amp;ShowGrid</source>
        <translation>Gitter &amp;zeigen</translation>
    </message>
    <message>
        <source>si&amp;ze ..</source>
        <translation>&amp;Weite ..</translation>
    </message>
    <message>
        <source>sna&amp;p to ..</source>
        <translation>&amp;Ursprung ..</translation>
    </message>
    <message>
        <source>&amp;origin</source>
        <translation>&amp;Nullpunkt</translation>
    </message>
    <message>
        <source>s&amp;creen center</source>
        <translation>&amp;Bildmitte</translation>
    </message>
    <message>
        <source>s&amp;election</source>
        <translation>&amp;Auswahl</translation>
    </message>
    <message>
        <source>M&amp;inimap..</source>
        <translation>&amp;Minikarte..</translation>
    </message>
    <message>
        <source>&amp;list of stars .. </source>
        <translation>&amp;Sternliste .. </translation>
    </message>
    <message>
        <source>&amp;windows</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;planet view</source>
        <translation>&amp;Planetenansicht</translation>
    </message>
    <message>
        <source>&amp;minimap</source>
        <translation>&amp;Minikarte</translation>
    </message>
    <message>
        <source>&amp;stamp palette</source>
        <translation>&amp;Stempelpalette</translation>
    </message>
    <message>
        <source>&amp;list of stars</source>
        <translation>Stern&amp;liste</translation>
    </message>
    <message>
        <source>s&amp;tats .. </source>
        <translation>S&amp;tatistik .. </translation>
    </message>
    <message>
        <source>&amp;refresh mapSize</source>
        <translation>Kartengröße &amp;neu bestimmen</translation>
    </message>
    <message>
        <source>&amp;fit map</source>
        <translation>Karte &amp;einpassen</translation>
    </message>
    <message>
        <source>zoom %1</source>
        <translation>Zoom %1</translation>
    </message>
    <message>
        <source>zoom %1, %2 sel.</source>
        <translation>Zoom %1, %2 ausgew.</translation>
    </message>
    <message>
        <source>z%1, %2 sel.</source>
        <translation>Z%1, %2 ausgew.</translation>
    </message>
    <message>
        <source>&amp;Auto</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <source>1&amp;0000 ly</source>
        <translation>1&amp;0000 Lj</translation>
    </message>
    <message>
        <source>&amp;5000 ly</source>
        <translation>&amp;5000 Lj</translation>
    </message>
    <message>
        <source>&amp;2500 ly</source>
        <translation>&amp;2500 Lj</translation>
    </message>
    <message>
        <source>&amp;1000 ly</source>
        <translation>&amp;1000 Lj</translation>
    </message>
    <message>
        <source>500 &amp;ly</source>
        <translation>500 &amp;Lj</translation>
    </message>
    <message>
        <source>250 l&amp;y</source>
        <translation>250 L&amp;j</translation>
    </message>
    <message>
        <source>100 ly</source>
        <translation>100 Lj</translation>
    </message>
    <message>
        <source>r&amp;each ..</source>
        <translation>&amp;Reichweite ..</translation>
    </message>
    <message>
        <source>Do you want to save the changes on actual map?</source>
        <translation>Sollen die Änderungen an der aktuellen Karte gespeichert werden?</translation>
    </message>
    <message>
        <source>File %1 does not exist..</source>
        <translation>Die Datei %1 gibt es nicht..</translation>
    </message>
    <message>
        <source>Could not open file

%1</source>
        <translation>Die Datei konnte nicht geöffnet werden

%1</translation>
    </message>
    <message>
        <source>Not a valid VGA Planets 4 Map File

%1</source>
        <translation>Keine gültige Kartendatei von VGA Planets 4

%1</translation>
    </message>
    <message>
        <source>Open *.map file</source>
        <translation>*.map-Datei öffnen</translation>
    </message>
    <message>
        <source>map files (*.map)|*.map|text map-files (*.txt)|*.txt</source>
        <extracomment>Only the names before each mask are translated; the masks stay.</extracomment>
        <translation>Kartendateien (*.map)|*.map|Karten als Text (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Save map file</source>
        <translation>Kartendatei speichern</translation>
    </message>
    <message>
        <source>MapFiles (*.map)|*.map|Text-MapFile (*.txt)|*.txt</source>
        <extracomment>Only the names before each mask are translated; the masks stay.</extracomment>
        <translation>Kartendateien (*.map)|*.map|Karte als Text (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>%1 already exists. Overwrite?</source>
        <translation>%1 gibt es schon. Überschreiben?</translation>
    </message>
    <message>
        <source>x-axis</source>
        <translation>Spiegeln an der x-Achse</translation>
    </message>
    <message>
        <source>y-axis</source>
        <translation>Spiegeln an der y-Achse</translation>
    </message>
    <message>
        <source>both</source>
        <translation>Spiegeln an beiden Achsen</translation>
    </message>
    <message>
        <source>reroll temps</source>
        <translation>Temperaturen neu würfeln</translation>
    </message>
    <message>
        <source>reroll Names</source>
        <translation>Namen neu würfeln</translation>
    </message>
    <message>
        <source>symmetry ..</source>
        <translation>Symmetrie ..</translation>
    </message>
    <message>
        <source>The stars of the first wedge about the map&apos;s centre are kept
and copied for every other player.</source>
        <translation>Die Sterne des ersten Keils um die Kartenmitte bleiben
und werden für jeden weiteren Spieler kopiert.</translation>
    </message>
    <message>
        <source>number of players</source>
        <translation>Anzahl der Spieler</translation>
    </message>
    <message>
        <source>symmetry for %1 players</source>
        <translation>Symmetrie für %1 Spieler</translation>
    </message>
    <message>
        <source>delete Selection</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>reach ..</source>
        <translation>Reichweite ..</translation>
    </message>
    <message>
        <source> ly</source>
        <translation> Lj</translation>
    </message>
    <message>
        <source>draw the links over the chart</source>
        <translation>die Verbindungen über die Karte zeichnen</translation>
    </message>
    <message>
        <source>Stars no farther apart than the range are linked; each group
of linked stars has its colour. Red: no link, yellow: one.</source>
        <translation>Sterne, die höchstens die Reichweite auseinander liegen, sind verbunden;
jede Gruppe verbundener Sterne hat ihre Farbe. Rot: keine Verbindung, gelb: eine.</translation>
    </message>
    <message>
        <source>range of a ship</source>
        <translation>Reichweite eines Schiffs</translation>
    </message>
    <message>
        <source>screen center @ %1 / %2</source>
        <translation>Bildmitte @ %1 / %2</translation>
    </message>
    <message>
        <source>screen size (ly) -- x.%1  y.%2</source>
        <translation>Bildgröße (Lj) -- x.%1  y.%2</translation>
    </message>
    <message>
        <source># of stars: %1</source>
        <translation>Sterne: %1</translation>
    </message>
    <message>
        <source>names that &amp;fit</source>
        <translation>Namen, die &amp;Platz haben</translation>
    </message>
    <message>
        <source>&amp;check map ..</source>
        <translation>&amp;Karte prüfen ..</translation>
    </message>
    <message>
        <source>; too many links to draw them all: each group&apos;s spanning links shown</source>
        <translation>; zu viele Verbindungen, um alle zu zeichnen: je Gruppe ihre aufspannenden Verbindungen</translation>
    </message>
    <message>
        <source>; spanning links</source>
        <translation>; aufspannende Verb.</translation>
    </message>
    <message>
        <source>&amp;player starts ..</source>
        <translation>St&amp;artplätze ..</translation>
    </message>
    <message>
        <source>Opening %1 ..</source>
        <translation>%1 wird geöffnet ..</translation>
    </message>
    <message>
        <source>Reading the stars of %1 ..</source>
        <translation>Die Sterne von %1 werden gelesen ..</translation>
    </message>
    <message>
        <source>names: %1 / %2</source>
        <translation>Namen: %1 / %2</translation>
    </message>
    <message>
        <source>1 group</source>
        <translation>1 Gruppe</translation>
    </message>
    <message>
        <source>%1 groups</source>
        <translation>%1 Gruppen</translation>
    </message>
    <message>
        <source>1 dead end</source>
        <translation>1 Sackgasse</translation>
    </message>
    <message>
        <source>%1 dead ends</source>
        <translation>%1 Sackgassen</translation>
    </message>
    <message>
        <source>reach %1 ly: %2, largest %3, %4 isolated, %5</source>
        <translation>Reichweite %1 Lj: %2, größte %3, %4 isoliert, %5</translation>
    </message>
    <message>
        <source>%1 ly: %2, %3 isol., %4 dead</source>
        <translation>%1 Lj: %2, %3 isol., %4 Sackg.</translation>
    </message>
    <message>
        <source>reach %1 ly: not counted: %2</source>
        <translation>Reichweite %1 Lj: nicht gezählt: %2</translation>
    </message>
    <message>
        <source>%1 ly: not counted</source>
        <translation>%1 Lj: nicht gezählt</translation>
    </message>
    <message>
        <source>reach %1 ly: counting ..</source>
        <translation>Reichweite %1 Lj: wird gezählt ..</translation>
    </message>
    <message>
        <source>%1 ly: counting ..</source>
        <translation>%1 Lj: wird gezählt ..</translation>
    </message>
</context>
<context>
    <name>starloom::TMap2Ps</name>
    <message>
        <source>right-click to change selection type</source>
        <translation>Rechtsklick wechselt die Art der Auswahl</translation>
    </message>
    <message>
        <source>%1 was not found. Check the path in options..</source>
        <translation>%1 wurde nicht gefunden. Bitte den Pfad in den Optionen prüfen..</translation>
    </message>
    <message>
        <source>Creating PostScript using Map2Ps</source>
        <translation>PostScript mit Map2Ps erzeugen</translation>
    </message>
    <message>
        <source>leave blank for no grid</source>
        <translation>leer lassen für kein Gitter</translation>
    </message>
    <message>
        <source>Greek char legend</source>
        <translation>Legende der griechischen Zeichen</translation>
    </message>
    <message>
        <source>no selection</source>
        <translation>keine Auswahl</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create PostScript</source>
        <translation>PostScript erzeugen</translation>
    </message>
    <message>
        <source>Fontsize (pt)</source>
        <translation>Schriftgröße (pt)</translation>
    </message>
    <message>
        <source>Papersize (din a)</source>
        <translation>Papiergröße (DIN A)</translation>
    </message>
    <message>
        <source>Gridsize (%1-%2)</source>
        <translation>Gitterweite (%1-%2)</translation>
    </message>
    <message>
        <source>%1 is not a valid grid size (%2 - %3)</source>
        <translation>%1 ist keine gültige Gitterweite (%2 - %3)</translation>
    </message>
    <message>
        <source>Creating PostScript ..</source>
        <translation>PostScript wird erzeugt ..</translation>
    </message>
    <message>
        <source>%1 did not write %2</source>
        <translation>%1 hat %2 nicht geschrieben</translation>
    </message>
    <message>
        <source>PostScript of %1.map has been written to %2.</source>
        <translation>Das PostScript von %1.map wurde nach %2 geschrieben.</translation>
    </message>
    <message>
        <source>PostScript of %1.map has been created. Open it with the system&apos;s viewer for PostScript?</source>
        <translation>Das PostScript von %1.map wurde erzeugt. Mit dem PostScript-Betrachter des Systems öffnen?</translation>
    </message>
    <message>
        <source>No viewer for PostScript could be started. %1</source>
        <translation>Es konnte kein Betrachter für PostScript gestartet werden. %1</translation>
    </message>
    <message>
        <source>PostScript of %1.map has been created. Print now using GhostView?</source>
        <translation>Das PostScript von %1.map wurde erzeugt. Jetzt mit GhostView drucken?</translation>
    </message>
    <message>
        <source>No GhostView program is set. Set its path in options..</source>
        <translation>Es ist kein GhostView-Programm eingestellt. Bitte den Pfad in den Optionen setzen..</translation>
    </message>
    <message>
        <source>Printing using GhostView ..</source>
        <translation>Drucken mit GhostView ..</translation>
    </message>
    <message>
        <source>Map2Ps cannot be given the name %1, which is not UTF-8 text: rename the file to print it</source>
        <translation>Map2Ps kann der Name %1 nicht übergeben werden, da er kein UTF-8-Text ist: bitte die Datei zum Drucken umbenennen</translation>
    </message>
</context>
<context>
    <name>starloom::TMiniMap</name>
    <message>
        <source>MiniMap</source>
        <translation>Minikarte</translation>
    </message>
</context>
<context>
    <name>starloom::TNames</name>
    <message>
        <source>%1 new names found</source>
        <translation>%1 neue Namen gefunden</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>new names are active</source>
        <translation>neue Namen sind aktiv</translation>
    </message>
    <message>
        <source>grab names from map ..</source>
        <translation>Namen aus einer Karte holen ..</translation>
    </message>
    <message>
        <source>get all</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>select</source>
        <translation>wählen</translation>
    </message>
    <message>
        <source>load names from txt-file ..</source>
        <translation>Namen aus einer Textdatei laden ..</translation>
    </message>
    <message>
        <source>enter a single name ..</source>
        <translation>einen einzelnen Namen eingeben ..</translation>
    </message>
    <message>
        <source>enter</source>
        <translation>eintragen</translation>
    </message>
    <message>
        <source>stats ..</source>
        <translation>Statistik ..</translation>
    </message>
    <message>
        <source>sel all</source>
        <translation>alle wählen</translation>
    </message>
    <message>
        <source>sel none</source>
        <translation>keine wählen</translation>
    </message>
    <message>
        <source>export</source>
        <translation>exportieren</translation>
    </message>
    <message>
        <source>export to exportedNames.txt</source>
        <translation>nach exportedNames.txt exportieren</translation>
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
        <source>total names.....:</source>
        <translation>Namen gesamt....:</translation>
    </message>
    <message>
        <source>selected names..:</source>
        <translation>ausgewählt......:</translation>
    </message>
    <message>
        <source>Saving names</source>
        <translation>Namen werden gespeichert</translation>
    </message>
    <message>
        <source>Unable to scan for new names

%1</source>
        <translation>Die Suche nach neuen Namen ist fehlgeschlagen

%1</translation>
    </message>
    <message>
        <source>adding names ..</source>
        <translation>Namen werden hinzugefügt ..</translation>
    </message>
    <message>
        <source>filling the list ..</source>
        <translation>Liste wird gefüllt ..</translation>
    </message>
    <message>
        <source>looking for new names ..</source>
        <translation>Suche nach neuen Namen ..</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Text-files (*.txt)|*.txt</source>
        <translation>Textdateien (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>an error occured while exporting names</source>
        <translation>Beim Exportieren der Namen ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Names have been written to %1</source>
        <translation>Die Namen wurden nach %1 geschrieben</translation>
    </message>
</context>
<context>
    <name>starloom::TNewDialog</name>
    <message>
        <source>Choose the number of knots</source>
        <translation>Die Anzahl der Knoten wählen</translation>
    </message>
    <message>
        <source>%1 is not a valid size (1 - %2 ly)</source>
        <translation>%1 ist keine gültige Größe (1 - %2 Lj)</translation>
    </message>
    <message>
        <source>New ..</source>
        <translation>Neu ..</translation>
    </message>
    <message>
        <source>Create ..</source>
        <translation>Erzeugen ..</translation>
    </message>
    <message>
        <source>Create new ..</source>
        <translation>Neu erzeugen ..</translation>
    </message>
    <message>
        <source>.. empty universe</source>
        <translation>.. leeres Universum</translation>
    </message>
    <message>
        <source>.. prefab galaxy</source>
        <translation>.. fertige Galaxie</translation>
    </message>
    <message>
        <source>.. stamp</source>
        <translation>.. Stempel</translation>
    </message>
    <message>
        <source>Next &gt;&gt;</source>
        <translation>Weiter &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; Prev</source>
        <translation>&lt;&lt; Zurück</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create empty universe ..</source>
        <translation>Leeres Universum erzeugen ..</translation>
    </message>
    <message>
        <source>Maximum Size in ly</source>
        <translation>Maximale Größe in Lj</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Create prefab galaxy ..</source>
        <translation>Fertige Galaxie erzeugen ..</translation>
    </message>
    <message>
        <source>max 30000 ly</source>
        <translation>max. 30000 Lj</translation>
    </message>
    <message>
        <source>max 10000 stars</source>
        <translation>max. 10000 Sterne</translation>
    </message>
    <message>
        <source>size.x in ly</source>
        <translation>Größe x in Lj</translation>
    </message>
    <message>
        <source>size.y in ly</source>
        <translation>Größe y in Lj</translation>
    </message>
    <message>
        <source>number of stars</source>
        <translation>Anzahl der Sterne</translation>
    </message>
    <message>
        <source>shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Singularities</source>
        <translation>Singularitäten</translation>
    </message>
    <message>
        <source>Spiral</source>
        <translation>Spirale</translation>
    </message>
    <message>
        <source>Ring</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>Clusters</source>
        <translation>Haufen</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source># of singularities</source>
        <translation>Anzahl Knoten</translation>
    </message>
    <message>
        <source># of arms</source>
        <translation>Anzahl Arme</translation>
    </message>
    <message>
        <source>hole in %</source>
        <translation>Loch in %</translation>
    </message>
    <message>
        <source># of clusters</source>
        <translation>Anzahl Haufen</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>PNG, JPEG or BMP: stars follow its brightness</source>
        <translation>PNG, JPEG oder BMP: die Sterne folgen seiner Helligkeit</translation>
    </message>
    <message>
        <source>min. distance in ly</source>
        <translation>Mindestabstand in Lj</translation>
    </message>
    <message>
        <source>0 = any distance, max 1000 ly</source>
        <translation>0 = beliebiger Abstand, max. 1000 Lj</translation>
    </message>
    <message>
        <source>Create stamp ..</source>
        <translation>Stempel erzeugen ..</translation>
    </message>
    <message>
        <source>shape .. </source>
        <translation>Form .. </translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>singularities</source>
        <translation>Singularitäten</translation>
    </message>
    <message>
        <source>Picture of the galaxy</source>
        <translation>Bild der Galaxie</translation>
    </message>
    <message>
        <source>Pictures|*.png *.jpg *.jpeg *.bmp|All files|*</source>
        <translation>Bilder|*.png *.jpg *.jpeg *.bmp|Alle Dateien|*</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>%1 is not a valid integer (50 - 30000)</source>
        <translation>%1 ist keine gültige ganze Zahl (50 - 30000)</translation>
    </message>
    <message>
        <source>%1 is not a valid number of stars (0 - %2)</source>
        <translation>%1 ist keine gültige Anzahl Sterne (0 - %2)</translation>
    </message>
    <message>
        <source>%1 is not a valid distance (0 - %2 ly)</source>
        <translation>%1 ist kein gültiger Abstand (0 - %2 Lj)</translation>
    </message>
    <message>
        <source>Choose the picture whose shape the galaxy takes</source>
        <translation>Bitte das Bild wählen, dessen Form die Galaxie annimmt</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A field&apos;s label, then what is wrong with what it holds.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The galaxy as Finish makes it: the whole size dashed, the game&apos;s plane edge red where it shows</source>
        <translation>Die Galaxie, wie Fertig sie macht: die ganze Größe gestrichelt, der Rand der Spielebene rot, wo er zu sehen ist</translation>
    </message>
    <message>
        <source>seed</source>
        <translation>Startwert</translation>
    </message>
    <message>
        <source>Empty: a new random seed each time. The same seed and settings make the same map again, also with starloom --generate --seed</source>
        <translation>Leer: jedes Mal ein neuer zufälliger Startwert. Derselbe Startwert mit denselben Einstellungen macht dieselbe Karte noch einmal, auch mit starloom --generate --seed</translation>
    </message>
    <message>
        <source>random</source>
        <translation>zufällig</translation>
    </message>
    <message>
        <source>new seed</source>
        <translation>neuer Startwert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid seed (a whole number from 0)</source>
        <translation>&apos;%1&apos; ist kein gültiger Startwert (eine ganze Zahl ab 0)</translation>
    </message>
    <message>
        <source>%1 stars, seed %2</source>
        <translation>%1 Sterne, Startwert %2</translation>
    </message>
    <message>
        <source>%1 is not a valid stamp size: it must be at least 1 ly</source>
        <translation>%1 ist keine gültige Stempelgröße: sie muss mindestens 1 Lj sein</translation>
    </message>
    <message>
        <source>%1 of the stars set on a lattice to fit %2 ly apart</source>
        <translation>%1 der Sterne auf ein Gitter gesetzt, damit alle %2 Lj auseinander liegen</translation>
    </message>
</context>
<context>
    <name>starloom::TRecentMaps</name>
    <message>
        <source>recen&amp;t maps</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;clear list</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>File %1 does not exist..</source>
        <translation>Die Datei %1 gibt es nicht..</translation>
    </message>
</context>
<context>
    <name>starloom::TResize</name>
    <message>
        <source>resize map</source>
        <translation>Kartengröße ändern</translation>
    </message>
    <message>
        <source>keep proportion</source>
        <translation>Seitenverhältnis beibehalten</translation>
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
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <source>y:</source>
        <translation>y:</translation>
    </message>
    <message>
        <source>size (ly)</source>
        <translation>Größe (Lj)</translation>
    </message>
    <message>
        <source>factor (%)</source>
        <translation>Faktor (%)</translation>
    </message>
    <message>
        <source>new size (ly)</source>
        <translation>neue Größe (Lj)</translation>
    </message>
    <message>
        <source>x -&gt;</source>
        <translation>x -&gt;</translation>
    </message>
    <message>
        <source>y -&gt;</source>
        <translation>y -&gt;</translation>
    </message>
    <message>
        <source>resize</source>
        <translation>Größe ändern</translation>
    </message>
</context>
<context>
    <name>starloom::TStats</name>
    <message>
        <source>Stats</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>general</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>number of stars:</source>
        <translation>Anzahl der Sterne:</translation>
    </message>
    <message>
        <source>avg star-type:</source>
        <translation>mittl. Sterntyp:</translation>
    </message>
    <message>
        <source>average star-type (1-21)</source>
        <translation>mittlerer Sterntyp (1-21)</translation>
    </message>
    <message>
        <source>sizes</source>
        <translation>Größen</translation>
    </message>
    <message>
        <source>min.x:</source>
        <translation>min. x:</translation>
    </message>
    <message>
        <source>max.x:</source>
        <translation>max. x:</translation>
    </message>
    <message>
        <source>size.x:</source>
        <translation>Größe x:</translation>
    </message>
    <message>
        <source>min.y:</source>
        <translation>min. y:</translation>
    </message>
    <message>
        <source>max.y:</source>
        <translation>max. y:</translation>
    </message>
    <message>
        <source>size.y:</source>
        <translation>Größe y:</translation>
    </message>
    <message>
        <source>g. center:</source>
        <translation>geom. Mitte:</translation>
    </message>
    <message>
        <source>gemoetric center (x/y)</source>
        <translation>geometrische Mitte (x/y)</translation>
    </message>
    <message>
        <source>adc (g):</source>
        <translation>mAM (geo):</translation>
    </message>
    <message>
        <source>average distance from geometric center</source>
        <translation>mittlerer Abstand zur geometrischen Mitte</translation>
    </message>
    <message>
        <source>w. center:</source>
        <translation>gew. Mitte:</translation>
    </message>
    <message>
        <source>weighted center (x/y)</source>
        <translation>gewichtete Mitte (x/y)</translation>
    </message>
    <message>
        <source>adc (w):</source>
        <translation>mAM (gew):</translation>
    </message>
    <message>
        <source>average distance from weighted center</source>
        <translation>mittlerer Abstand zur gewichteten Mitte</translation>
    </message>
    <message>
        <source>average distance between planets:</source>
        <translation>mittlerer Abstand zwischen Planeten:</translation>
    </message>
    <message>
        <source>reach</source>
        <translation>Reichweite</translation>
    </message>
    <message>
        <source>range of a ship (ly):</source>
        <translation>Reichweite eines Schiffs (Lj):</translation>
    </message>
    <message>
        <source>groups:</source>
        <translation>Gruppen:</translation>
    </message>
    <message>
        <source>stars that links connect</source>
        <translation>durch Verbindungen verknüpfte Sterne</translation>
    </message>
    <message>
        <source>largest group:</source>
        <translation>größte Gruppe:</translation>
    </message>
    <message>
        <source>isolated:</source>
        <translation>isoliert:</translation>
    </message>
    <message>
        <source>stars without a link</source>
        <translation>Sterne ohne Verbindung</translation>
    </message>
    <message>
        <source>dead ends:</source>
        <translation>Sackgassen:</translation>
    </message>
    <message>
        <source>stars with one link</source>
        <translation>Sterne mit einer Verbindung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>stars per type</source>
        <translation>Sterne je Typ</translation>
    </message>
    <message>
        <source>distance to the nearest star (ly)</source>
        <translation>Abstand zum nächsten Stern (Lj)</translation>
    </message>
    <message>
        <source>type %1: %2 stars</source>
        <translation>Typ %1: %2 Sterne</translation>
    </message>
    <message>
        <source>%1 to %2 ly: %3 stars</source>
        <translation>%1 bis %2 Lj: %3 Sterne</translation>
    </message>
    <message>
        <source>%1 ly</source>
        <translation>%1 Lj</translation>
    </message>
    <message>
        <source>Counting the figures of %1 stars ..</source>
        <translation>Die Werte von %1 Sternen werden gezählt ..</translation>
    </message>
    <message>
        <source>The figures could not be counted: %1</source>
        <translation>Die Werte konnten nicht gezählt werden: %1</translation>
    </message>
</context>
<context>
    <name>starloom::TeditStamp</name>
    <message>
        <source>%1 is not a valid stamp size: it must be at least 1 ly</source>
        <translation>%1 ist keine gültige Stempelgröße: sie muss mindestens 1 Lj sein</translation>
    </message>
    <message>
        <source>editStamp</source>
        <translation>Stempel bearbeiten</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>The stamp&apos;s file name in the stamp folder</source>
        <translation>Der Dateiname des Stempels im Stempelordner</translation>
    </message>
    <message>
        <source>size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Edge of the square shown, in ly; Enter takes it</source>
        <translation>Kante des gezeigten Quadrats in Lj; die Eingabetaste übernimmt sie</translation>
    </message>
    <message>
        <source>add</source>
        <translation>setzen</translation>
    </message>
    <message>
        <source>While down, a click adds a star</source>
        <translation>Solange gedrückt, setzt ein Klick einen Stern</translation>
    </message>
    <message>
        <source>move</source>
        <translation>schieben</translation>
    </message>
    <message>
        <source>While down, a click moves the picked star</source>
        <translation>Solange gedrückt, verschiebt ein Klick den gewählten Stern</translation>
    </message>
    <message>
        <source>stay down</source>
        <translation>festhalten</translation>
    </message>
    <message>
        <source>del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Delete the picked star</source>
        <translation>Den gewählten Stern löschen</translation>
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
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>A stamp named %1 already exists. Replace it?</source>
        <translation>Einen Stempel namens %1 gibt es schon. Ersetzen?</translation>
    </message>
</context>
<context>
    <name>starloom::TenterHeader</name>
    <message>
        <source>enter header</source>
        <translation>Kopfzeile eingeben</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>starloom::TlistOfStars</name>
    <message>
        <source>filter by name or ID</source>
        <translation>nach Name oder ID filtern</translation>
    </message>
    <message>
        <source>%1 stars</source>
        <translation>%1 Sterne</translation>
    </message>
    <message>
        <source>%1 of %2 stars</source>
        <translation>%1 von %2 Sternen</translation>
    </message>
    <message>
        <source>listOfStars</source>
        <translation>Sternliste</translation>
    </message>
</context>
<context>
    <name>starloom::TnamesSelect</name>
    <message>
        <source>select names</source>
        <translation>Namen auswählen</translation>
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
        <source>sel all/none</source>
        <translation>alle/keine</translation>
    </message>
</context>
<context>
    <name>starloom::TopenMapProgress</name>
    <message>
        <source>opening map ..</source>
        <translation>Karte wird geöffnet ..</translation>
    </message>
</context>
<context>
    <name>starloom::TplanetView</name>
    <message>
        <source>no planet selected</source>
        <translation>kein Planet gewählt</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Planet name (max 40 chars)</source>
        <translation>Name des Planeten (max. 40 Zeichen)</translation>
    </message>
    <message>
        <source>x-pos</source>
        <translation>x-Pos</translation>
    </message>
    <message>
        <source>X-Position in ly (max  30.000)</source>
        <translation>x-Position in Lj (max. 30.000)</translation>
    </message>
    <message>
        <source>y-pos</source>
        <translation>y-Pos</translation>
    </message>
    <message>
        <source>Y-Position in ly (max  30.000)</source>
        <translation>y-Position in Lj (max. 30.000)</translation>
    </message>
    <message>
        <source>Pick new Position (click on Map)</source>
        <translation>Neue Position wählen (Klick auf die Karte)</translation>
    </message>
    <message>
        <source>star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>star-heat</source>
        <translation>Sterntemperatur</translation>
    </message>
    <message>
        <source>C</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Center on planet</source>
        <translation>Auf den Planeten zentrieren</translation>
    </message>
    <message>
        <source>del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Delete current planet (Ctrl+Z brings it back)</source>
        <translation>Aktuellen Planeten löschen (Strg+Z holt ihn zurück)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>set as new values</source>
        <translation>als neue Werte setzen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>stick with old data</source>
        <translation>bei den alten Werten bleiben</translation>
    </message>
    <message>
        <source>{ no planet selected }</source>
        <translation>{ kein Planet gewählt }</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>undo step</comment>
        <translation>Planet ändern</translation>
    </message>
    <message>
        <source>del</source>
        <comment>undo step</comment>
        <translation>Planet löschen</translation>
    </message>
</context>
<context>
    <name>starloom::TplayerStarts</name>
    <message>
        <source>Player starts</source>
        <translation>Startplätze</translation>
    </message>
    <message>
        <source> ly</source>
        <translation> Lj</translation>
    </message>
    <message>
        <source>A ship&apos;s reach per turn; every home lies in the largest group of stars that ships of this range can reach</source>
        <translation>Die Reichweite eines Schiffs je Zug; jede Heimat liegt in der größten Gruppe von Sternen, die Schiffe dieser Reichweite erreichen</translation>
    </message>
    <message>
        <source>as far as the map allows</source>
        <translation>so weit die Karte erlaubt</translation>
    </message>
    <message>
        <source>The least distance between two homes in ly. A smaller one leaves more room to make the starts alike.</source>
        <translation>Der kleinste Abstand zweier Heimatsterne in Lj. Ein kleinerer lässt mehr Raum, die Starts einander anzugleichen.</translation>
    </message>
    <message>
        <source>a new one each time</source>
        <translation>jedes Mal ein neuer</translation>
    </message>
    <message>
        <source>&amp;choose</source>
        <translation>&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;players</source>
        <translation>&amp;Spieler</translation>
    </message>
    <message>
        <source>&amp;range</source>
        <translation>&amp;Reichweite</translation>
    </message>
    <message>
        <source>&amp;least distance</source>
        <translation>&amp;kleinster Abstand</translation>
    </message>
    <message>
        <source>s&amp;eed</source>
        <translation>S&amp;tartwert</translation>
    </message>
    <message>
        <source>player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>&amp;use current star</source>
        <translation>aktuellen Stern &amp;nehmen</translation>
    </message>
    <message>
        <source>The selected player&apos;s home becomes the star shown in the planet view</source>
        <translation>Die Heimat des gewählten Spielers wird der Stern, den die Planetenansicht zeigt</translation>
    </message>
    <message>
        <source>c&amp;opy</source>
        <translation>&amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;save list ..</source>
        <translation>Liste &amp;speichern ..</translation>
    </message>
    <message>
        <source>The least distance must be a number of ly from 0 to 42427, not &quot;%1&quot;.</source>
        <translation>Der kleinste Abstand muss eine Zahl von 0 bis 42427 Lj sein, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The seed must be a whole number, not &quot;%1&quot;.</source>
        <translation>Der Startwert muss eine ganze Zahl sein, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The map changed while the homes were chosen: choose again.</source>
        <translation>Die Karte hat sich geändert, während die Heimatsterne gewählt wurden: bitte neu wählen.</translation>
    </message>
    <message>
        <source>choosing ..</source>
        <translation>wähle ..</translation>
    </message>
    <message>
        <source>spread</source>
        <translation>Spanne</translation>
    </message>
    <message>
        <source>Largest / smallest across the homes; - when the smallest is 0</source>
        <translation>Größter / kleinster Wert der Heimatsterne; - wenn der kleinste 0 ist</translation>
    </message>
    <message>
        <source>The map is symmetric for %1 players: the homes are an orbit of its turns.</source>
        <translation>Die Karte ist symmetrisch für %1 Spieler: die Heimatsterne gehen durch ihre Drehungen ineinander über.</translation>
    </message>
    <message>
        <source>Homes chosen by hand.</source>
        <translation>Heimatsterne von Hand gewählt.</translation>
    </message>
    <message>
        <source>Homes chosen by a search.</source>
        <translation>Heimatsterne durch eine Suche gewählt.</translation>
    </message>
    <message>
        <source>Least distance between homes: %1 ly; worst spread %2.</source>
        <translation>Kleinster Abstand der Heimatsterne: %1 Lj; größte Spanne %2.</translation>
    </message>
    <message>
        <source>Seed %1.</source>
        <translation>Startwert %1.</translation>
    </message>
    <message>
        <source>Ships of %1 ly reach only %2 of the %3 stars from one another: a longer range gives the homes more room.</source>
        <translation>Schiffe mit %1 Lj erreichen voneinander nur %2 der %3 Sterne: eine größere Reichweite gibt den Heimatsternen mehr Raum.</translation>
    </message>
    <message>
        <source>Choose the homes: the figures of each and how far they differ appear here.</source>
        <translation>Wählen Sie die Heimatsterne: hier erscheinen ihre Werte und wie weit sie auseinanderliegen.</translation>
    </message>
    <message>
        <source>Select the player whose home is to change first.</source>
        <translation>Wählen Sie zuerst den Spieler, dessen Heimat sich ändern soll.</translation>
    </message>
    <message>
        <source>Pick the new home on the chart first: it becomes the current star.</source>
        <translation>Wählen Sie zuerst die neue Heimat auf der Karte: sie wird der aktuelle Stern.</translation>
    </message>
    <message>
        <source>The player starts are on the clipboard.</source>
        <translation>Die Startplätze sind in der Zwischenablage.</translation>
    </message>
    <message>
        <source>Save the player starts</source>
        <translation>Startplätze speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation>CSV-Dateien (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>within R</source>
        <translation>in R</translation>
    </message>
    <message>
        <source>within 2R</source>
        <translation>in 2R</translation>
    </message>
    <message>
        <source>within 3R</source>
        <translation>in 3R</translation>
    </message>
    <message>
        <source>nearest star</source>
        <translation>nächster Stern</translation>
    </message>
    <message>
        <source>nearest home</source>
        <translation>nächste Heimat</translation>
    </message>
    <message>
        <source>territory</source>
        <translation>Gebiet</translation>
    </message>
    <message>
        <source>cool</source>
        <translation>kühl</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>warm</translation>
    </message>
    <message>
        <source>hot</source>
        <translation>heiß</translation>
    </message>
    <message>
        <source>Other stars within one range of the home</source>
        <translation>Andere Sterne höchstens eine Reichweite von der Heimat entfernt</translation>
    </message>
    <message>
        <source>Other stars within twice the range</source>
        <translation>Andere Sterne höchstens zwei Reichweiten entfernt</translation>
    </message>
    <message>
        <source>Other stars within three times the range</source>
        <translation>Andere Sterne höchstens drei Reichweiten entfernt</translation>
    </message>
    <message>
        <source>Light-years to the nearest other star</source>
        <translation>Lichtjahre bis zum nächsten anderen Stern</translation>
    </message>
    <message>
        <source>Light-years to the nearest other home</source>
        <translation>Lichtjahre bis zur nächsten anderen Heimat</translation>
    </message>
    <message>
        <source>Stars nearer to this home than to any other; a star as near to several homes counts a share to each</source>
        <translation>Sterne, die dieser Heimat näher sind als jeder anderen; ein Stern, der mehreren gleich nahe ist, zählt jeder zu einem Teil</translation>
    </message>
    <message>
        <source>Stars of types 1 to 7 within twice the range</source>
        <translation>Sterne der Typen 1 bis 7 höchstens zwei Reichweiten entfernt</translation>
    </message>
    <message>
        <source>Stars of types 8 to 14 within twice the range</source>
        <translation>Sterne der Typen 8 bis 14 höchstens zwei Reichweiten entfernt</translation>
    </message>
    <message>
        <source>Stars of types 15 to 21 within twice the range</source>
        <translation>Sterne der Typen 15 bis 21 höchstens zwei Reichweiten entfernt</translation>
    </message>
</context>
<context>
    <name>starloom::TregDlg</name>
    <message>
        <source>Starloom is standard programm for *.map files</source>
        <translation>Starloom öffnet *.map-Dateien</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>as the system</source>
        <translation>wie das System</translation>
    </message>
    <message>
        <source>VGA Planets 4 path</source>
        <translation>Pfad zu VGA Planets 4</translation>
    </message>
    <message>
        <source>Map2Ps path</source>
        <translation>Pfad zu Map2Ps</translation>
    </message>
    <message>
        <source>GhostView path</source>
        <translation>Pfad zu GhostView</translation>
    </message>
    <message>
        <source>language (from the next start)</source>
        <translation>Sprache (ab dem nächsten Start)</translation>
    </message>
    <message>
        <source>New paths take effect at once. The names file and the stamps stay in %1.</source>
        <translation>Neue Pfade gelten sofort. Die Namensdatei und die Stempel bleiben in %1.</translation>
    </message>
    <message>
        <source>program files (*.exe)|*.exe</source>
        <translation>Programme (*.exe)|*.exe</translation>
    </message>
    <message>
        <source>programs (*)|*</source>
        <translation>Programme (*)|*</translation>
    </message>
    <message>
        <source>browse</source>
        <translation>durchsuchen</translation>
    </message>
    <message>
        <source>path to VgaPlanets 4</source>
        <translation>Pfad zu VGA Planets 4</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <translation>%1 nicht gefunden</translation>
    </message>
    <message>
        <source>path to map2ps</source>
        <translation>Pfad zu Map2Ps</translation>
    </message>
    <message>
        <source>path to GhostView</source>
        <translation>Pfad zu GhostView</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>This is a portable Starloom (portable.ini beside the program): it keeps everything in its own folder and leaves the system&apos;s file associations alone.</source>
        <translation>Dies ist ein portables Starloom (portable.ini neben dem Programm): Es behält alles in seinem eigenen Ordner und lässt die Dateizuordnungen des Systems unverändert.</translation>
    </message>
</context>
<context>
    <name>starloom::Treplace</name>
    <message>
        <source>x stars need replacement</source>
        <translation>x Sterne müssen ersetzt werden</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>random replace</source>
        <translation>zufällig ersetzen</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>alle entfernen</translation>
    </message>
    <message>
        <source>%1 stars need replacement</source>
        <translation>%1 Sterne müssen ersetzt werden</translation>
    </message>
    <message>
        <source>No free position is left in the map for the waiting star. Place it by hand, or press &quot;Clear all&quot; to leave it on the star it met.</source>
        <translation>In der Karte ist keine freie Position mehr für den wartenden Stern. Ihn von Hand setzen oder „alle entfernen“ drücken, um ihn auf dem Stern zu lassen, auf den er traf.</translation>
    </message>
    <message>
        <source>No free position is left in the map for the %1 waiting stars. Place them by hand, or press &quot;Clear all&quot; to leave them on the stars they met.</source>
        <translation>In der Karte ist keine freie Position mehr für die %1 wartenden Sterne. Sie von Hand setzen oder „alle entfernen“ drücken, um sie auf den Sternen zu lassen, auf die sie trafen.</translation>
    </message>
</context>
<context>
    <name>starloom::TselStar</name>
    <message>
        <source>select star ..</source>
        <translation>Stern wählen ..</translation>
    </message>
</context>
<context>
    <name>starloom::Tstamp</name>
    <message>
        <source>Stamp</source>
        <translation>Stempel</translation>
    </message>
    <message>
        <source>add</source>
        <translation>setzen</translation>
    </message>
    <message>
        <source>While down, a click on the map places the stamp</source>
        <translation>Solange gedrückt, setzt ein Klick auf die Karte den Stempel</translation>
    </message>
    <message>
        <source>stay down</source>
        <translation>festhalten</translation>
    </message>
    <message>
        <source># stars:</source>
        <translation>Sterne:</translation>
    </message>
    <message>
        <source>size: </source>
        <translation>Größe: </translation>
    </message>
    <message>
        <source>%1 ly</source>
        <translation>%1 Lj</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>ändern</translation>
    </message>
    <message>
        <source>Open the stamp in the stamp editor</source>
        <translation>Den Stempel im Stempeleditor öffnen</translation>
    </message>
    <message>
        <source>place stamp</source>
        <translation>Stempel setzen</translation>
    </message>
</context>
</TS>
