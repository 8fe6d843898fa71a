<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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

Built with Qt %2 (running on Qt %3), used under the GNU LGPL version 3.</source>
        <translation>Starloom %1
Ein Karteneditor für VGA Planets 4.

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
</context>
</TS>
