<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="109"/>
        <source>About ...</source>
        <translation>Über …</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="140"/>
        <source>Visit my town in France with it&apos;s medieval castle</source>
        <translation>Besuchen Sie meine Stadt in Frankreich mit ihrer mittelalterlichen Burg</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="152"/>
        <source>Clic here to see Velmora&apos;s home page</source>
        <translation>Hier klicken für die Homepage von Velmora</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="175"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ActionRegistry</name>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="22"/>
        <source>&amp;Options</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="23"/>
        <source>&amp;Information</source>
        <translation>&amp;Informationen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="24"/>
        <source>&amp;Undo last rename</source>
        <translation>Letzte Umbenennung &amp;rückgängig machen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="25"/>
        <source>Change file&apos;s date and time</source>
        <translation>Datum und Uhrzeit der Dateien ändern</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="26"/>
        <source>Change files attributes</source>
        <translation>Dateiattribute ändern</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="27"/>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="29"/>
        <source>&amp;Add this directory to your favourites</source>
        <translation>Diesen Ordner zu den Favoriten &amp;hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="30"/>
        <source>Organize your favourites</source>
        <translation>Favoriten verwalten</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="31"/>
        <source>&amp;Index</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="32"/>
        <source>&amp;About ...</source>
        <translation>Ü&amp;ber …</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="33"/>
        <source>&amp;Details of the current file</source>
        <translation>&amp;Details der aktuellen Datei</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="35"/>
        <source>&amp;Delete</source>
        <translation>Lö&amp;schen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="36"/>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="37"/>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="38"/>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="39"/>
        <source>E&amp;xecute dialog</source>
        <translation>&amp;Ausführen …</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="40"/>
        <source>E&amp;xplorer</source>
        <translation>Im Datei&amp;manager zeigen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="41"/>
        <source>&amp;Add to Your Favourites</source>
        <translation>Zu den Favoriten &amp;hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="43"/>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="44"/>
        <source>&amp;First</source>
        <translation>E&amp;rste</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="45"/>
        <source>&amp;Last</source>
        <translation>&amp;Letzte</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="46"/>
        <source>Mid&amp;dle</source>
        <translation>M&amp;itte</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="48"/>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="49"/>
        <source>Unselect</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="50"/>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="51"/>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="52"/>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="53"/>
        <source>Rename manualy</source>
        <translation>Manuell umbenennen</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="55"/>
        <source>Type the new name</source>
        <translation>Neuen Namen eingeben</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="56"/>
        <source>Clear the typed names</source>
        <translation>Eingegebene Namen löschen</translation>
    </message>
    <message>
        <source>Date &amp;taken column</source>
        <translation>Spalte &amp;Aufnahmedatum</translation>
    </message>
    <message>
        <source>Include &amp;subfolders</source>
        <translation>&amp;Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Ordner</translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <location filename="../settings/AppSettings.cpp" line="88"/>
        <source>it is a directory</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="187"/>
        <source>its contents are not a settings file</source>
        <translation>sein Inhalt ist keine Einstellungsdatei</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="244"/>
        <source>the folder %1 cannot be created</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="279"/>
        <source>%1 cannot be written</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="283"/>
        <source>%1 is not a settings file</source>
        <translation>%1 ist keine Einstellungsdatei</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="301"/>
        <source>Welcome to Velmora ...</source>
        <translation>Willkommen bei Velmora …</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="306"/>
        <source>That&apos;s the first time you launch Velmora. I&apos;m going to save defaults parameters, add your home directory as your first Favourite and add Velmora to the file manager&apos;s context menu. Enjoy my program. Report bugs and suggestions to </source>
        <translation>Sie starten Velmora zum ersten Mal. Die Standardeinstellungen werden jetzt gespeichert, Ihr persönlicher Ordner wird Ihr erster Favorit und Velmora wird dem Kontextmenü der Dateiverwaltung hinzugefügt. Viel Freude mit dem Programm. Fehler und Vorschläge bitte an </translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="317"/>
        <source>Velmora &apos;s home page</source>
        <translation>Homepage von Velmora</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="322"/>
        <source>Would you like to add an internet shortcut in your Favourites to Velmora home page ?</source>
        <translation>Möchten Sie Ihren Favoriten eine Verknüpfung zur Homepage von Velmora hinzufügen?</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="329"/>
        <source>Defaults parameters have been saved. Don&apos;t forget that you can call Velmora from the file manager with a right clic and that you can do drag an drop between the file manager and Velmora.</source>
        <translation>Die Standardeinstellungen wurden gespeichert. Denken Sie daran, dass Sie Velmora in der Dateiverwaltung per Rechtsklick aufrufen und Dateien zwischen der Dateiverwaltung und Velmora ziehen und ablegen können.</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="365"/>
        <source>the program&apos;s path cannot be written into a desktop entry</source>
        <translation>der Pfad des Programms kann nicht in einen Desktop-Eintrag geschrieben werden</translation>
    </message>
</context>
<context>
    <name>AttributesDialog</name>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="27"/>
        <location filename="../ui/AttributesDialog.cpp" line="29"/>
        <source>Change file&apos;s attributes</source>
        <translation>Dateiattribute ändern</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="41"/>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="42"/>
        <source>Read-Only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="43"/>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="44"/>
        <source>Hidden</source>
        <translation>Versteckt</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="45"/>
        <source>The renamed files lose every write permission; cleared, their owner may write them again</source>
        <translation>Die umbenannten Dateien verlieren jedes Schreibrecht; abgewählt darf ihr Eigentümer sie wieder ändern</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="48"/>
        <source>Not available here: only FAT volumes keep this attribute (on Linux a hidden file is one whose name begins with a dot)</source>
        <translation>Hier nicht verfügbar: Nur FAT-Datenträger speichern dieses Attribut (unter Linux ist eine Datei versteckt, deren Name mit einem Punkt beginnt)</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="63"/>
        <source>Archive, System and Hidden: not available, this volume is not FAT</source>
        <translation>Archiv, System und Versteckt: nicht verfügbar, dieser Datenträger ist nicht FAT</translation>
    </message>
</context>
<context>
    <name>BrowserPane</name>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="26"/>
        <source>Select drive</source>
        <translation>Datenträger wählen</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="30"/>
        <source>Select directory</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="39"/>
        <source>File filter :</source>
        <translation>Dateifilter:</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="41"/>
        <source>Type a file&apos;s filter to adjust your selection</source>
        <translation>Geben Sie einen Dateifilter ein, um Ihre Auswahl anzupassen</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="46"/>
        <source>Type a file&apos;s filter to adjust your selection or select a filter in the list</source>
        <translation>Geben Sie einen Dateifilter ein, um Ihre Auswahl anzupassen, oder wählen Sie einen aus der Liste</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="61"/>
        <source>Choose files to rename. Make a right click to have contextual menu</source>
        <translation>Wählen Sie die umzubenennenden Dateien. Ein Rechtsklick öffnet das Kontextmenü</translation>
    </message>
</context>
<context>
    <name>CommandHelp</name>
    <message>
        <source>Take current file&apos;s extension</source>
        <translation>Nimmt die Endung der Datei</translation>
    </message>
    <message>
        <source>Take current file&apos;s prefix</source>
        <translation>Nimmt den Präfix der Datei</translation>
    </message>
    <message>
        <source>Counter in decimal, &apos;ddddd&apos; make a counter with 5 digits</source>
        <translation>Zähler dezimal, &apos;ddddd&apos; ergibt einen Zähler mit 5 Ziffern</translation>
    </message>
    <message>
        <source>Capitalize extension</source>
        <translation>Endung mit großen Anfangsbuchstaben</translation>
    </message>
    <message>
        <source>Invert extension&apos;s letters</source>
        <translation>Kehrt die Buchstaben der Endung um</translation>
    </message>
    <message>
        <source>Convert extension to lower cases</source>
        <translation>Endung in Kleinbuchstaben</translation>
    </message>
    <message>
        <source>Toggle cases of extension</source>
        <translation>Vertauscht Groß- und Kleinschreibung der Endung</translation>
    </message>
    <message>
        <source>Convert extension to upper cases</source>
        <translation>Endung in Großbuchstaben</translation>
    </message>
    <message>
        <source>Take file&apos;s content</source>
        <translation>Nimmt den Inhalt der Datei</translation>
    </message>
    <message>
        <source>Take file&apos;s date</source>
        <translation>Nimmt das Datum der Datei</translation>
    </message>
    <message>
        <source>Take file&apos;s time</source>
        <translation>Nimmt die Uhrzeit der Datei</translation>
    </message>
    <message>
        <source>Counter in hexa, &apos;xxxxx&apos; make a counter with 5 digits</source>
        <translation>Zähler hexadezimal, &apos;xxxxx&apos; ergibt einen Zähler mit 5 Ziffern</translation>
    </message>
    <message>
        <source>Counter in octal, &apos;ooooo&apos; make a counter with 5 digits</source>
        <translation>Zähler oktal, &apos;ooooo&apos; ergibt einen Zähler mit 5 Ziffern</translation>
    </message>
    <message>
        <source>Convert prefix to capitals</source>
        <translation>Präfix mit großen Anfangsbuchstaben</translation>
    </message>
    <message>
        <source>Invert letters in prefix</source>
        <translation>Kehrt die Buchstaben des Präfixes um</translation>
    </message>
    <message>
        <source>Convert prefix to lower cases</source>
        <translation>Präfix in Kleinbuchstaben</translation>
    </message>
    <message>
        <source>Toggle cases of prefix</source>
        <translation>Vertauscht Groß- und Kleinschreibung des Präfixes</translation>
    </message>
    <message>
        <source>Convert prefix to upper cases</source>
        <translation>Präfix in Großbuchstaben</translation>
    </message>
    <message>
        <source>Take system date</source>
        <translation>Nimmt das Systemdatum</translation>
    </message>
    <message>
        <source>Take system time</source>
        <translation>Nimmt die Systemzeit</translation>
    </message>
    <message>
        <source>Take internal name for a truetype file</source>
        <translation>Nimmt den internen Namen einer TrueType-Datei</translation>
    </message>
    <message>
        <source>Search document&apos;s name for an html file</source>
        <translation>Sucht den Dokumenttitel einer HTML-Datei</translation>
    </message>
    <message>
        <source>Trim trailing space from right for prefix</source>
        <translation>Entfernt Leerzeichen rechts vom Präfix</translation>
    </message>
    <message>
        <source>Trim trailing space from left for prefix</source>
        <translation>Entfernt Leerzeichen links vom Präfix</translation>
    </message>
    <message>
        <source>Trim trailing space from right and left for prefix</source>
        <translation>Entfernt Leerzeichen rechts und links vom Präfix</translation>
    </message>
    <message>
        <source>Trim trailing space from right for extension</source>
        <translation>Entfernt Leerzeichen rechts von der Endung</translation>
    </message>
    <message>
        <source>Trim trailing space from left for extension</source>
        <translation>Entfernt Leerzeichen links von der Endung</translation>
    </message>
    <message>
        <source>Trim trailing space from right and left for extension</source>
        <translation>Entfernt Leerzeichen rechts und links von der Endung</translation>
    </message>
    <message>
        <source>Take the date the photo or video was taken, &lt;taken:yyyy-MM-dd HH.mm&gt; gives date and time</source>
        <translation>Nimmt das Aufnahmedatum des Fotos oder Videos, &lt;taken:yyyy-MM-dd HH.mm&gt; ergibt Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Take the make and model of the camera</source>
        <translation>Nimmt Hersteller und Modell der Kamera</translation>
    </message>
    <message>
        <source>Take the lens the photo was taken with</source>
        <translation>Nimmt das Objektiv, mit dem das Foto aufgenommen wurde</translation>
    </message>
    <message>
        <source>Take the picture&apos;s width in pixels</source>
        <translation>Nimmt die Breite des Bildes in Pixeln</translation>
    </message>
    <message>
        <source>Take the picture&apos;s height in pixels</source>
        <translation>Nimmt die Höhe des Bildes in Pixeln</translation>
    </message>
    <message>
        <source>Take any EXIF, IPTC or XMP value by its Exiv2 key, as Exiv2 prints it</source>
        <translation>Nimmt einen beliebigen EXIF-, IPTC- oder XMP-Wert über seinen Exiv2-Schlüssel, so wie Exiv2 ihn ausgibt</translation>
    </message>
    <message>
        <source>Take the artist of a song or video</source>
        <translation>Nimmt den Interpreten eines Lieds oder Videos</translation>
    </message>
    <message>
        <source>Take the album&apos;s artist</source>
        <translation>Nimmt den Interpreten des Albums</translation>
    </message>
    <message>
        <source>Take the album of a song or video</source>
        <translation>Nimmt das Album eines Lieds oder Videos</translation>
    </message>
    <message>
        <source>Take the title of a song, video, document or e-book</source>
        <translation>Nimmt den Titel eines Lieds, Videos, Dokuments oder E-Books</translation>
    </message>
    <message>
        <source>Take the song&apos;s genre</source>
        <translation>Nimmt das Genre des Lieds</translation>
    </message>
    <message>
        <source>Take the year of a song, video or e-book</source>
        <translation>Nimmt das Jahr eines Lieds, Videos oder E-Books</translation>
    </message>
    <message>
        <source>Take the track number, &lt;track:2&gt; make it 2 digits</source>
        <translation>Nimmt die Titelnummer, &lt;track:2&gt; schreibt sie zweistellig</translation>
    </message>
    <message>
        <source>Take the length of a song or video, 3m07s or 1h02m07s, &lt;length:mm.ss&gt; gives 03.07</source>
        <translation>Nimmt die Dauer eines Lieds oder Videos, 3m07s oder 1h02m07s, &lt;length:mm.ss&gt; ergibt 03.07</translation>
    </message>
    <message>
        <source>Take any tag of a song by its name</source>
        <translation>Nimmt einen beliebigen Tag eines Lieds über seinen Namen</translation>
    </message>
    <message>
        <source>Take the author of a document or the authors of an e-book</source>
        <translation>Nimmt den Autor eines Dokuments oder die Autoren eines E-Books</translation>
    </message>
    <message>
        <source>Take the number of pages of a PDF document</source>
        <translation>Nimmt die Seitenzahl eines PDF-Dokuments</translation>
    </message>
    <message>
        <source>Take the file&apos;s MD5 checksum, &lt;md5:8&gt; keeps 8 digits</source>
        <translation>Nimmt die MD5-Prüfsumme der Datei, &lt;md5:8&gt; behält 8 Ziffern</translation>
    </message>
    <message>
        <source>Take the file&apos;s SHA-1 checksum, &lt;sha1:8&gt; keeps 8 digits</source>
        <translation>Nimmt die SHA-1-Prüfsumme der Datei, &lt;sha1:8&gt; behält 8 Ziffern</translation>
    </message>
    <message>
        <source>Take the file&apos;s SHA-256 checksum, &lt;sha256:8&gt; keeps 8 digits</source>
        <translation>Nimmt die SHA-256-Prüfsumme der Datei, &lt;sha256:8&gt; behält 8 Ziffern</translation>
    </message>
    <message>
        <source>Take the file&apos;s CRC-32 checksum</source>
        <translation>Nimmt die CRC-32-Prüfsumme der Datei</translation>
    </message>
    <message>
        <source>Take the date the photo or video was taken, else the date in the file&apos;s name, else the file&apos;s date, &lt;when:yyyy-MM-dd&gt; gives it so</source>
        <translation>Nimmt das Aufnahmedatum des Fotos oder Videos, sonst das Datum im Dateinamen, sonst das Datum der Datei, &lt;when:yyyy-MM-dd&gt; schreibt es so</translation>
    </message>
    <message>
        <source>Take the date written in the file&apos;s name (IMG_20200101_123456), &lt;namedate:yyyy-MM-dd&gt; gives it so</source>
        <translation>Nimmt das im Dateinamen geschriebene Datum (IMG_20200101_123456), &lt;namedate:yyyy-MM-dd&gt; schreibt es so</translation>
    </message>
    <message>
        <source>Take the town nearest where the photo or video was taken, e.g. Lyon</source>
        <translation>Nimmt den Ort, der dem Aufnahmeort am nächsten liegt, z. B. Lyon</translation>
    </message>
    <message>
        <source>Take the region of the town nearest where the photo or video was taken, e.g. Auvergne-Rhone-Alpes</source>
        <translation>Nimmt die Region des Orts, der dem Aufnahmeort am nächsten liegt, z. B. Auvergne-Rhone-Alpes</translation>
    </message>
    <message>
        <source>Take the country where the photo or video was taken, e.g. France</source>
        <translation>Nimmt das Land, in dem das Foto oder Video aufgenommen wurde, z. B. Frankreich</translation>
    </message>
    <message>
        <source>Take the two-letter code of the country where the photo or video was taken, e.g. FR</source>
        <translation>Nimmt den zweibuchstabigen Code des Aufnahmelands, z. B. FR</translation>
    </message>
    <message>
        <source>Take the name of the folder that holds the file, &lt;parent:2&gt; the folder above it</source>
        <translation>Nimmt den Namen des Ordners, der die Datei enthält, &lt;parent:2&gt; den des Ordners darüber</translation>
    </message>
</context>
<context>
    <name>FileOperation</name>
    <message>
        <location filename="../shell/FileOperation.cpp" line="162"/>
        <source>the file is now &quot;%1&quot;</source>
        <translation>die Datei heißt jetzt „%1“</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="244"/>
        <source>the copy &quot;%1&quot; was made but the original was not removed</source>
        <translation>die Kopie „%1“ wurde angelegt, aber das Original wurde nicht entfernt</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="390"/>
        <source>Cannot delete %1: %2</source>
        <translation>%1 kann nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="393"/>
        <source>Cannot %1 %2: no destination given</source>
        <translation>%1 %2 nicht möglich: kein Ziel angegeben</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="412"/>
        <source>No source files specified file operation</source>
        <translation>Keine Quelldateien für den Dateivorgang angegeben</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="424"/>
        <source>Are you sure you want to move %1 to the trash?</source>
        <translation>Möchten Sie %1 wirklich in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="427"/>
        <source>Are you sure you want to permanently delete %1?</source>
        <translation>Möchten Sie %1 wirklich endgültig löschen?</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="431"/>
        <source>Are you sure you want to move these %1 items to the trash?</source>
        <translation>Möchten Sie diese %1 Elemente wirklich in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="435"/>
        <source>Are you sure you want to permanently delete these %1 items?</source>
        <translation>Möchten Sie diese %1 Elemente wirklich endgültig löschen?</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="493"/>
        <source>Cannot move %1 to the trash: %2</source>
        <translation>%1 kann nicht in den Papierkorb verschoben werden: %2</translation>
    </message>
</context>
<context>
    <name>CalendarDialog</name>
    <message>
        <location filename="../ui/CalendarDialog.cpp" line="85"/>
        <source>Select date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <location filename="../ui/CalendarDialog.cpp" line="93"/>
        <source>Previous month (Page Up)</source>
        <translation>Vorheriger Monat (Bild auf)</translation>
    </message>
    <message>
        <location filename="../ui/CalendarDialog.cpp" line="99"/>
        <source>Next month (Page Down)</source>
        <translation>Nächster Monat (Bild ab)</translation>
    </message>
    <message>
        <location filename="../ui/CalendarDialog.cpp" line="111"/>
        <source>Click a day, double click or Enter to choose it; arrows, Page Up and Page Down move</source>
        <translation>Klicken Sie auf einen Tag, Doppelklick oder Eingabetaste wählt ihn; Pfeiltasten, Bild auf und Bild ab bewegen</translation>
    </message>
</context>
<context>
    <name>CommandPanel</name>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="61"/>
        <source>Type your command or pick one from the list</source>
        <translation>Geben Sie Ihren Befehl ein oder wählen Sie einen aus der Liste</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="63"/>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="64"/>
        <source>Clear command line</source>
        <translation>Befehlszeile leeren</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="67"/>
        <source>Double clic to add command, one clic to have help</source>
        <translation>Doppelklick fügt den Befehl ein, ein Klick zeigt seine Hilfe</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="78"/>
        <source>Help for command</source>
        <translation>Hilfe zum Befehl</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="82"/>
        <source>Options for counters</source>
        <translation>Optionen der Zähler</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="86"/>
        <source>Begin value</source>
        <translation>Startwert</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="87"/>
        <location filename="../ui/CommandPanel.cpp" line="93"/>
        <source>Enter begin&apos;s value</source>
        <translation>Startwert eingeben</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="88"/>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="90"/>
        <source>Enter increment value (1 for example)</source>
        <translation>Schrittweite eingeben (zum Beispiel 1)</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="92"/>
        <source>Maximum of characters to take from file</source>
        <translation>Höchstzahl der aus der Datei übernommenen Zeichen</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="48"/>
        <source>Contextuel</source>
        <translation>Kontextmenü</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="68"/>
        <source>Your &amp;Favourites</source>
        <translation>&amp;Favoriten</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="196"/>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="137"/>
        <source>Select the files to delete first.</source>
        <translation>Wählen Sie zuerst die zu löschenden Dateien aus.</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="141"/>
        <source>Error during process.</source>
        <translation>Fehler während des Vorgangs.</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="170"/>
        <source>Internal Error ....</source>
        <translation>Interner Fehler …</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="176"/>
        <source>Type the command line of a program; Velmora starts it in the current directory. Quotes group words as in a shell; no shell is run.</source>
        <translation>Geben Sie die Befehlszeile eines Programms ein; Velmora startet es im aktuellen Ordner. Anführungszeichen fassen Wörter wie in einer Shell zusammen; es wird keine Shell gestartet.</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="178"/>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="196"/>
        <source>Enter file to search</source>
        <translation>Zu suchende Datei eingeben</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="204"/>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
</context>
<context>
    <name>DetailsPane</name>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="50"/>
        <location filename="../ui/DetailsPane.cpp" line="85"/>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="51"/>
        <source>This is no regular file, or it cannot be opened.</source>
        <translation>Dies ist keine normale Datei, oder sie kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="57"/>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="58"/>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="61"/>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="80"/>
        <source>Taken %1</source>
        <translation>Aufgenommen am %1</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="142"/>
        <source>Details of the current file</source>
        <translation>Details der aktuellen Datei</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="148"/>
        <source>Current file</source>
        <translation>Aktuelle Datei</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="155"/>
        <source>Thumbnail</source>
        <translation>Vorschaubild</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="166"/>
        <source>Values of the metadata commands</source>
        <translation>Werte der Metadaten-Befehle</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="168"/>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="168"/>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>DialogFrame</name>
    <message>
        <location filename="../ui/DialogFrame.h" line="47"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location filename="../ui/DialogFrame.h" line="49"/>
        <source>Cancel your selection</source>
        <translation>Ihre Auswahl verwerfen</translation>
    </message>
    <message>
        <location filename="../ui/DialogFrame.h" line="51"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/DialogFrame.h" line="53"/>
        <source>Save settings</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>Favourites</name>
    <message>
        <location filename="../settings/Favourites.cpp" line="90"/>
        <source>Error - This drive is unavailable !</source>
        <translation>Fehler – Dieser Datenträger ist nicht verfügbar!</translation>
    </message>
    <message>
        <location filename="../settings/Favourites.cpp" line="92"/>
        <source>Error - This directory doesn&apos;t not exist any more !</source>
        <translation>Fehler – Dieser Ordner existiert nicht mehr!</translation>
    </message>
</context>
<context>
    <name>FavouritesDialog</name>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="19"/>
        <source>Organize your favourites</source>
        <translation>Favoriten verwalten</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="34"/>
        <source>O&amp;pen</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="35"/>
        <source>&amp;Delete</source>
        <translation>Lö&amp;schen</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="36"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="37"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="78"/>
        <source>Choose an element please !</source>
        <translation>Bitte wählen Sie einen Eintrag!</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <location filename="../ui/FileListModel.cpp" line="107"/>
        <source>Keeps its name: %1</source>
        <translation>Behält seinen Namen: %1</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="111"/>
        <source>%1 is taken: the file gets the next free name</source>
        <translation>%1 ist vergeben: Die Datei erhält den nächsten freien Namen</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="114"/>
        <source>Hidden: the new name begins with &quot;.&quot;</source>
        <translation>Versteckt: Der neue Name beginnt mit „.“</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="117"/>
        <source>Unchanged: the rules give the name it has</source>
        <translation>Unverändert: Die Regeln ergeben den Namen, den sie schon hat</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="194"/>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="223"/>
        <source>Typed by hand: the rules do not name this file until they change. An empty name gives the rules&apos; name back.</source>
        <translation>Von Hand eingegeben: Die Regeln benennen diese Datei erst wieder, wenn sie sich ändern. Ein leerer Name stellt den Namen der Regeln wieder her.</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="252"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="254"/>
        <source>New name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="256"/>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="258"/>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="263"/>
        <source>The name each selected file gets with the rules as they stand; F2 or a double click types one by hand</source>
        <translation>Der Name, den jede ausgewählte Datei mit den aktuellen Regeln erhält; mit F2 oder Doppelklick lässt sich einer von Hand eingeben</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="306"/>
        <source>%1 cannot be named &quot;%2&quot;: %3.</source>
        <translation>%1 kann nicht „%2“ heißen: %3.</translation>
    </message>
    <message>
        <source>%1 is taken by %2: the file gets the next free name</source>
        <translation>%1 ist durch %2 belegt: die Datei erhält den nächsten freien Namen</translation>
    </message>
    <message>
        <source>Cut: with the whole values from the file the name would pass the %1 bytes a name may hold</source>
        <translation>Gekürzt: mit den vollständigen Werten aus der Datei überschritte der Name die %1 Bytes, die ein Name haben darf</translation>
    </message>
    <message>
        <source>Date taken</source>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Keeps its name</source>
        <translation>Behält seinen Namen</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Versteckt</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Gekürzt</translation>
    </message>
    <message>
        <source>Typed by hand</source>
        <translation>Von Hand eingegeben</translation>
    </message>
    <message>
        <source>Follows a companion</source>
        <translation>Folgt einer Begleitdatei</translation>
    </message>
    <message>
        <source>Not selected: follows %1</source>
        <translation>Nicht ausgewählt: folgt %1</translation>
    </message>
    <message>
        <source>Follows %1</source>
        <translation>Folgt %1</translation>
    </message>
    <message>
        <source>The file system named it so (asked: %1)</source>
        <translation>Das Dateisystem hat sie so benannt (verlangt: %1)</translation>
    </message>
</context>
<context>
    <name>FileProperties</name>
    <message>
        <location filename="../shell/FileProperties.cpp" line="47"/>
        <source> byte</source>
        <translation> Byte</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="48"/>
        <source> bytes</source>
        <translation> Byte</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="59"/>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="83"/>
        <location filename="../shell/FileProperties.cpp" line="107"/>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="88"/>
        <source>Link to %1</source>
        <translation>Verknüpfung auf %1</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="92"/>
        <source>Named pipe</source>
        <translation>Benannte Pipe</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="94"/>
        <source>Socket</source>
        <translation>Socket</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="96"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="106"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="108"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="109"/>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="110"/>
        <source>Permissions</source>
        <translation>Zugriffsrechte</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="111"/>
        <source>Owner</source>
        <translation>Eigentümer</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="112"/>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="113"/>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="114"/>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="115"/>
        <source>Accessed</source>
        <translation>Letzter Zugriff</translation>
    </message>
</context>
<context>
    <name>FilePropertiesDialog</name>
    <message>
        <location filename="../ui/FilePropertiesDialog.cpp" line="14"/>
        <source>Properties of %1</source>
        <translation>Eigenschaften von %1</translation>
    </message>
    <message>
        <location filename="../ui/FilePropertiesDialog.cpp" line="25"/>
        <source>%1 :</source>
        <translation>%1:</translation>
    </message>
</context>
<context>
    <name>FileTimesDialog</name>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="134"/>
        <source>File Date and Time</source>
        <translation>Datum und Uhrzeit der Dateien</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="143"/>
        <source>Change file&apos;s date and time</source>
        <translation>Datum und Uhrzeit der Dateien ändern</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="145"/>
        <source>Clic to modify files dates and time</source>
        <translation>Klicken, um Datum und Uhrzeit der Dateien zu ändern</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="159"/>
        <source>Date Created</source>
        <translation>Erstellt am</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="161"/>
        <source>Last Access</source>
        <translation>Letzter Zugriff</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="162"/>
        <source>Last Modified</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="169"/>
        <source>Keep</source>
        <translation>Beibehalten</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="171"/>
        <source>Don&apos;t modify date and time</source>
        <translation>Datum und Uhrzeit nicht ändern</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="173"/>
        <source>Select</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="173"/>
        <source>Clic to select date</source>
        <translation>Klicken, um das Datum zu wählen</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="174"/>
        <source>It will be the date</source>
        <translation>Dies wird das Datum</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="176"/>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="176"/>
        <source>Clic to select time</source>
        <translation>Klicken, um die Uhrzeit zu wählen</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="178"/>
        <source>It will be the time</source>
        <translation>Dies wird die Uhrzeit</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="269"/>
        <source>The time chosen for &quot;%1&quot; (%2 %3) does not exist in your time zone: the clocks skip it that day. Choose another time.</source>
        <translation>Die für „%1“ gewählte Zeit (%2 %3) gibt es in Ihrer Zeitzone nicht: Die Uhren überspringen sie an diesem Tag. Wählen Sie eine andere Zeit.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <location filename="../ui/Help.cpp" line="69"/>
        <source>The help page of Velmora (velmora/help/index.html) is not installed.</source>
        <translation>Die Hilfeseite von Velmora (velmora/help/index.html) ist nicht installiert.</translation>
    </message>
    <message>
        <location filename="../ui/Help.cpp" line="75"/>
        <source>No web browser could open the help page: %1</source>
        <translation>Kein Webbrowser konnte die Hilfeseite öffnen: %1</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="17"/>
        <source>History of runs</source>
        <translation>Verlauf der Umbenennungen</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="31"/>
        <source>Name now</source>
        <translation>Jetziger Name</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="31"/>
        <source>Old name</source>
        <translation>Alter Name</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="38"/>
        <source>&amp;Undo this run</source>
        <translation>Diesen Lauf &amp;rückgängig machen</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="40"/>
        <source>Give every file of this run that still bears its new name its old name back</source>
        <translation>Jeder Datei dieses Laufs, die noch ihren neuen Namen trägt, den alten Namen zurückgeben</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="43"/>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="92"/>
        <source>No run has renamed a file yet.</source>
        <translation>Bisher wurde noch keine Datei umbenannt.</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="104"/>
        <source>%1, in %2</source>
        <translation>%1, in %2</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="106"/>
        <source> (the run was interrupted: these are the files it had moved)</source>
        <translation> (der Lauf wurde unterbrochen: Dies sind die Dateien, die er schon verschoben hatte)</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (fehlt)</translation>
    </message>
    <message>
        <source>No file bears this name now</source>
        <translation>Keine Datei trägt jetzt diesen Namen</translation>
    </message>
    <message>
        <source> (undone by run %1)</source>
        <translation> (rückgängig gemacht durch Lauf %1)</translation>
    </message>
    <message>
        <source> (undone)</source>
        <translation> (rückgängig gemacht)</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="53"/>
        <source>Infos</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="64"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>Infos</name>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="29"/>
        <source>Program installation&apos;s date is %1</source>
        <translation>Das Programm wurde am %1 installiert</translation>
    </message>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="32"/>
        <source>Last time you use Velmora was %1 at %2</source>
        <translation>Zuletzt haben Sie Velmora am %1 um %2 benutzt</translation>
    </message>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="35"/>
        <source>You run the program %1 times</source>
        <translation>Sie haben das Programm %1 Mal gestartet</translation>
    </message>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="38"/>
        <source>Last time, you rename %1 files in %2</source>
        <translation>Beim letzten Mal haben Sie %1 Dateien in %2 umbenannt</translation>
    </message>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="41"/>
        <source>Don&apos; forget to see my home page (%1) to have last version of Velmora or mail me at %2 to send me your comment sugestions or bug report.</source>
        <translation>Besuchen Sie meine Homepage (%1), um die neueste Version von Velmora zu erhalten, oder schreiben Sie mir an %2, um mir Kommentare, Vorschläge oder Fehlerberichte zu senden.</translation>
    </message>
</context>
<context>
    <name>MetaCommands</name>
    <message>
        <source>no %1 in this file</source>
        <translation>kein Wert „%1“ in dieser Datei</translation>
    </message>
    <message>
        <source>date taken</source>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>lens</source>
        <translation>Objektiv</translation>
    </message>
    <message>
        <source>picture size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>album artist</source>
        <translation>Album-Interpret</translation>
    </message>
    <message>
        <source>album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>track number</source>
        <translation>Titelnummer</translation>
    </message>
    <message>
        <source>length</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>position</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>town</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>state</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>page count</source>
        <translation>Seitenzahl</translation>
    </message>
    <message>
        <source>%1 tag</source>
        <translation>Tag %1</translation>
    </message>
    <message>
        <source>no date in the name</source>
        <translation>kein Datum im Namen</translation>
    </message>
    <message>
        <source>date from the name</source>
        <translation>Datum aus dem Namen</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>date of last change</source>
        <translation>Datum der letzten Änderung</translation>
    </message>
</context>
<context>
    <name>OptionChecks</name>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="92"/>
        <source>The %1 and the %2 are the same file &quot;%3&quot;.</source>
        <translation>%1 und %2 sind dieselbe Datei „%3“.</translation>
    </message>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="107"/>
        <source>The program to launch %1</source>
        <translation>Das Programm, das %1 gestartet wird,</translation>
    </message>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="111"/>
        <source>%1 has a quote that is not closed: %2</source>
        <translation>%1 enthält ein nicht geschlossenes Anführungszeichen: %2</translation>
    </message>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="114"/>
        <source>%1 names no program: %2</source>
        <translation>%1 nennt kein Programm: %2</translation>
    </message>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="161"/>
        <source>%1 cannot be found: there is no program &quot;%2&quot; on PATH.</source>
        <translation>%1 wurde nicht gefunden: Im PATH gibt es kein Programm „%2“.</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="78"/>
        <location filename="../ui/OptionsDialog.cpp" line="345"/>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="83"/>
        <location filename="../ui/OptionsDialog.cpp" line="85"/>
        <source>Save windows position when ending</source>
        <translation>Fensterposition beim Beenden speichern</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="86"/>
        <source>Program will position itself at the last position when you exit the program last time</source>
        <translation>Das Programm erscheint dort, wo es beim letzten Beenden stand</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="88"/>
        <source>Centre windows on screen</source>
        <translation>Fenster auf dem Bildschirm zentrieren</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="89"/>
        <source>Program will center itself in your screen</source>
        <translation>Das Programm erscheint in der Mitte des Bildschirms</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="95"/>
        <source>Others </source>
        <translation>Weiteres </translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="96"/>
        <source>Create an undo file</source>
        <translation>Rückgängig-Datei anlegen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="98"/>
        <source>Create a log file</source>
        <translation>Protokolldatei anlegen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="101"/>
        <source>Rename files</source>
        <translation>Dateien umbenennen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="101"/>
        <source>Files will be renamed</source>
        <translation>Die Dateien werden umbenannt</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="103"/>
        <source>Copy files</source>
        <translation>Dateien kopieren</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="103"/>
        <source>Files will be copied</source>
        <translation>Die Dateien werden kopiert</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="112"/>
        <source>Runs kept in the &amp;history</source>
        <translation>Im &amp;Verlauf behaltene Durchläufe</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="116"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="117"/>
        <source>How many of the last runs the history keeps, to look at and undo them; the oldest go first. None: runs are not recorded.</source>
        <translation>Wie viele der letzten Durchläufe der Verlauf behält, um sie anzusehen und rückgängig zu machen; die ältesten werden zuerst entfernt. Keine: Durchläufe werden nicht aufgezeichnet.</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="129"/>
        <source>Create a shell script instead of renaming files</source>
        <translation>Shell-Skript anlegen, statt Dateien umzubenennen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="131"/>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="132"/>
        <source>It&apos;s a shell script, so, don&apos;t forget to add .sh at the end of the name</source>
        <translation>Es ist ein Shell-Skript, vergessen Sie also nicht, .sh an den Namen anzuhängen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="133"/>
        <source>This is a shell script. Don&apos;t forget to add .sh</source>
        <translation>Dies ist ein Shell-Skript. Vergessen Sie nicht, .sh anzuhängen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="140"/>
        <source>Files to include </source>
        <translation>Einzubeziehende Dateien </translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="142"/>
        <source>Hidden</source>
        <translation>Versteckt</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="143"/>
        <source>Hidden files will be (or not) inclued in list containing files</source>
        <translation>Versteckte Dateien werden in die Dateiliste aufgenommen (oder nicht)</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="145"/>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="146"/>
        <source>Systems files will be (or not) inclued in list containing files</source>
        <translation>Systemdateien werden in die Dateiliste aufgenommen (oder nicht)</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="148"/>
        <source>Read Only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="149"/>
        <source>Rad Only files will be (or not) inclued in list containing files</source>
        <translation>Schreibgeschützte Dateien werden in die Dateiliste aufgenommen (oder nicht)</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="157"/>
        <source>Launch</source>
        <translation>Starten</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="158"/>
        <source>Clic to select a program</source>
        <translation>Klicken, um ein Programm zu wählen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="159"/>
        <source>Before each file</source>
        <translation>Vor jeder Datei</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="160"/>
        <location filename="../ui/OptionsDialog.cpp" line="165"/>
        <location filename="../ui/OptionsDialog.cpp" line="170"/>
        <source>select</source>
        <translation>wählen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="162"/>
        <source>Enter a program to launch before  each file is renamed, include %1 to have file&apos;s name as parameter for program</source>
        <translation>Programm, das vor dem Umbenennen jeder Datei gestartet wird; %1 übergibt ihm den Dateinamen als Parameter</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="164"/>
        <source>After each file</source>
        <translation>Nach jeder Datei</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="167"/>
        <source>Enter a program to launch after each file is renamed, include %1 to have file&apos;s name as parameter for program</source>
        <translation>Programm, das nach dem Umbenennen jeder Datei gestartet wird; %1 übergibt ihm den Dateinamen als Parameter</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="169"/>
        <source>At the end</source>
        <translation>Am Ende</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="172"/>
        <source>Enter a program to launch when process is finished, include %1 to have file&apos;s name as parameter for program </source>
        <translation>Programm, das am Ende des Vorgangs gestartet wird; %1 übergibt ihm den Dateinamen als Parameter </translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="187"/>
        <source>Names other systems accept</source>
        <translation>Namen, die andere Systeme annehmen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="189"/>
        <source>POSIX</source>
        <translation>POSIX</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="190"/>
        <source>Only A-Z, a-z, 0-9, &quot;.&quot;, &quot;_&quot; and &quot;-&quot;: every other character becomes &quot;_&quot;</source>
        <translation>Nur A–Z, a–z, 0–9, „.“, „_“ und „-“: Jedes andere Zeichen wird zu „_“</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="193"/>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="194"/>
        <source>No &lt; &gt; : &quot; \ | ? * or control characters, no final dot or space, no device name such as AUX, at most 255 characters; letter case ignored when names are compared</source>
        <translation>Keine &lt; &gt; : &quot; \ | ? * oder Steuerzeichen, kein Punkt oder Leerzeichen am Ende, kein Gerätename wie AUX, höchstens 255 Zeichen; beim Vergleich von Namen zählt die Groß-/Kleinschreibung nicht</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="198"/>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="199"/>
        <source>Letters transliterated to ASCII (Ærøskøbing gives AEroskobing), the rest removed</source>
        <translation>Buchstaben in ASCII umschreiben (aus Ærøskøbing wird AEroskobing), den Rest entfernen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="207"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="207"/>
        <source>Cancel your selection</source>
        <translation>Ihre Auswahl verwerfen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="209"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="209"/>
        <source>Save settings for ALL sessions</source>
        <translation>Einstellungen für ALLE Sitzungen speichern</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="288"/>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="328"/>
        <source>undo file</source>
        <translation>Rückgängig-Datei</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="329"/>
        <source>batch file</source>
        <translation>Shell-Skript</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="330"/>
        <source>log file</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="341"/>
        <source>before each file</source>
        <translation>vor jeder Datei</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="342"/>
        <source>after each file</source>
        <translation>nach jeder Datei</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="343"/>
        <source>at the end</source>
        <translation>am Ende</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>The list shows the files of the folders below too, each with its path; links to folders are not followed</source>
        <translation>Die Liste zeigt auch die Dateien der Ordner darunter, jede mit ihrem Pfad; Verknüpfungen zu Ordnern werden nicht verfolgt</translation>
    </message>
    <message>
        <source>All levels</source>
        <translation>Alle Ebenen</translation>
    </message>
    <message>
        <source> levels</source>
        <translation> Ebenen</translation>
    </message>
    <message>
        <source>How many folders down the list goes</source>
        <translation>Wie viele Ordner tief die Liste reicht</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>The list shows folders too, to rename them; a folder is renamed after the files it holds</source>
        <translation>Die Liste zeigt auch Ordner, um sie umzubenennen; ein Ordner wird nach den Dateien umbenannt, die er enthält</translation>
    </message>
    <message>
        <source>Restart the counter in each folder</source>
        <translation>Zähler in jedem Ordner neu beginnen</translation>
    </message>
    <message>
        <source>Each folder's files count from the counter's begin value</source>
        <translation>Die Dateien jedes Ordners zählen ab dem Startwert des Zählers</translation>
    </message>
    <message>
        <source>Companion files follow</source>
        <translation>Begleitdateien folgen</translation>
    </message>
    <message>
        <source>Files whose names differ only in their extension (IMG_0001.CR2, IMG_0001.JPG, IMG_0001.xmp) and sidecars named after one of them (IMG_0001.CR2.xmp) take the new name of the first selected one, with their own extensions, even when they are not selected; the counters count them once</source>
        <translation>Dateien, deren Namen sich nur in der Erweiterung unterscheiden (IMG_0001.CR2, IMG_0001.JPG, IMG_0001.xmp), und nach einer von ihnen benannte Begleitdateien (IMG_0001.CR2.xmp) erhalten den neuen Namen der ersten ausgewählten, mit ihren eigenen Erweiterungen, auch wenn sie nicht ausgewählt sind; die Zähler zählen sie einmal</translation>
    </message>
</context>
<context>
    <name>PreviewDialog</name>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="110"/>
        <location filename="../ui/PreviewDialog.cpp" line="129"/>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="131"/>
        <source>The name each selected file would get; Ctrl+C copies the selected lines</source>
        <translation>Der Name, den jede ausgewählte Datei erhielte; Strg+C kopiert die ausgewählten Zeilen</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="133"/>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="141"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>This folder is on a %1 file system: names are made valid for it</source>
        <translation>Dieser Ordner liegt auf einem %1-Dateisystem: die Namen werden dafür gültig gemacht</translation>
    </message>
</context>
<context>
    <name>PreviewTableModel</name>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="26"/>
        <source>kept: %1</source>
        <translation>beibehalten: %1</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="29"/>
        <source>unchanged</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="31"/>
        <source>%1 is taken</source>
        <translation>%1 ist vergeben</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="33"/>
        <source>hidden: begins with &quot;.&quot;</source>
        <translation>versteckt: beginnt mit „.“</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="95"/>
        <source>Old name</source>
        <translation>Alter Name</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="97"/>
        <source>New name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="99"/>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>%1 is taken by %2</source>
        <translation>%1 ist durch %2 belegt</translation>
    </message>
    <message>
        <source>the file system named it so (asked: %1)</source>
        <translation>vom Dateisystem so benannt (verlangt: %1)</translation>
    </message>
    <message>
        <source>cut to %1 bytes</source>
        <translation>auf %1 Bytes gekürzt</translation>
    </message>
</context>
<context>
    <name>RenameRules</name>
    <message>
        <location filename="../naming/ContentNames.cpp" line="39"/>
        <source>Error, unable to rename file </source>
        <translation>Fehler, folgende Datei kann nicht umbenannt werden: </translation>
    </message>
    <message>
        <location filename="../naming/Counter.cpp" line="52"/>
        <source>Counter for %1 would leave the range -32768 to 32767 at file %2, the run stops.</source>
        <translation>Der Zähler für %1 würde bei der Datei %2 den Bereich -32768 bis 32767 verlassen, der Lauf endet.</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="131"/>
        <source>Error, expression is empty !</source>
        <translation>Fehler, der Ausdruck ist leer!</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="137"/>
        <source>Error, number of &apos;&gt;&apos; is different from number of &apos;&lt;&apos;</source>
        <translation>Fehler, die Anzahl der „&gt;“ unterscheidet sich von der Anzahl der „&lt;“</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="141"/>
        <source>Error, number of &apos;&lt;&apos; is different from number of &apos;&gt;&apos;</source>
        <translation>Fehler, die Anzahl der „&lt;“ unterscheidet sich von der Anzahl der „&gt;“</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="147"/>
        <source>Error, your expression is too long</source>
        <translation>Fehler, Ihr Ausdruck ist zu lang</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="170"/>
        <source>Error, </source>
        <translation>Fehler, </translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="171"/>
        <source> is not a valid command !</source>
        <translation> ist kein gültiger Befehl!</translation>
    </message>
    <message>
        <location filename="../naming/Numbers.cpp" line="66"/>
        <source>The number in &quot;%1&quot; must lie between -32768 and 32767, change it.</source>
        <translation>Die Zahl in „%1“ muss zwischen -32768 und 32767 liegen, bitte ändern.</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="25"/>
        <location filename="../naming/RenameRules.cpp" line="66"/>
        <source>Upper Case</source>
        <translation>Großbuchstaben</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="26"/>
        <source>File1.exe =&gt; FILE1.exe</source>
        <translation>File1.exe =&gt; FILE1.exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="27"/>
        <location filename="../naming/RenameRules.cpp" line="68"/>
        <source>Lower Case</source>
        <translation>Kleinbuchstaben</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="28"/>
        <source>FILE1.exe =&gt; file1.exe</source>
        <translation>FILE1.exe =&gt; file1.exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="29"/>
        <location filename="../naming/RenameRules.cpp" line="70"/>
        <source>Toggle Case</source>
        <translation>Groß-/Kleinschreibung umkehren</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="30"/>
        <source>File1.exe =&gt; fILE1.exe</source>
        <translation>File1.exe =&gt; fILE1.exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="31"/>
        <source>Keep prefix</source>
        <translation>Präfix behalten</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="32"/>
        <source>File1.exe =&gt; File1.exe</source>
        <translation>File1.exe =&gt; File1.exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="33"/>
        <location filename="../naming/RenameRules.cpp" line="74"/>
        <source>Capitalize</source>
        <translation>Wortanfänge groß</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="34"/>
        <source>file1 binary.exe =&gt; File1 Binary.exe</source>
        <translation>file1 binary.exe =&gt; File1 Binary.exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="35"/>
        <location filename="../naming/RenameRules.cpp" line="76"/>
        <source>Invert letters</source>
        <translation>Buchstaben umkehren</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="36"/>
        <source>File1.exe =&gt; 1eliF.exe</source>
        <translation>File1.exe =&gt; 1eliF.exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="37"/>
        <location filename="../naming/RenameRules.cpp" line="78"/>
        <source>Replace with system date</source>
        <translation>Durch das Systemdatum ersetzen</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="39"/>
        <source>File1.exe =&gt; 19980515.exe (Year/Month/Day)</source>
        <translation>File1.exe =&gt; 19980515.exe (Jahr/Monat/Tag)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="40"/>
        <location filename="../naming/RenameRules.cpp" line="81"/>
        <source>Replace with system time</source>
        <translation>Durch die Systemuhrzeit ersetzen</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="42"/>
        <source>File1.exe =&gt; 160258.exe (Hour/Min/Sec)</source>
        <translation>File1.exe =&gt; 160258.exe (Std/Min/Sek)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="43"/>
        <location filename="../naming/RenameRules.cpp" line="84"/>
        <source>Replace with date + time</source>
        <translation>Durch Datum und Uhrzeit ersetzen</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="44"/>
        <source>File1.exe =&gt; 19980515160258.exe (Year/Month/Day/Hour/Min/Sec)</source>
        <translation>File1.exe =&gt; 19980515160258.exe (Jahr/Monat/Tag/Std/Min/Sek)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="46"/>
        <source>Modify prefix</source>
        <translation>Präfix ändern</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="47"/>
        <location filename="../naming/RenameRules.cpp" line="88"/>
        <source>File1.exe =&gt; change with your options</source>
        <translation>File1.exe =&gt; ändert sich mit Ihren Optionen</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="48"/>
        <source>Replace with file&apos;s content</source>
        <translation>Durch den Dateiinhalt ersetzen</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="49"/>
        <source>about.txt =&gt; Velmora is a freeware.txt (take file&apos;s content to make name)</source>
        <translation>about.txt =&gt; Velmora is a freeware.txt (der Dateiinhalt ergibt den Namen)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="54"/>
        <source>Special truetypes, search internal name</source>
        <translation>TrueType-Schriften: interner Name</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="56"/>
        <source>times.ttf =&gt; Times New Roman - Regular.ttf</source>
        <translation>times.ttf =&gt; Times New Roman - Regular.ttf</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="57"/>
        <source>Free form</source>
        <translation>Freie Form</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="58"/>
        <source>Type yourself commands to rename files exactly as you want</source>
        <translation>Geben Sie selbst Befehle ein, um Dateien genau nach Wunsch umzubenennen</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="67"/>
        <source>File1.exe =&gt; File.EXE</source>
        <translation>File1.exe =&gt; File.EXE</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="69"/>
        <source>File1.EXE =&gt; File.exe</source>
        <translation>File1.EXE =&gt; File.exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="71"/>
        <source>File1.Exe =&gt; File1.eXE</source>
        <translation>File1.Exe =&gt; File1.eXE</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="72"/>
        <source>Keep extension</source>
        <translation>Erweiterung behalten</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="73"/>
        <source>File1.Exe =&gt; File1.Exe</source>
        <translation>File1.Exe =&gt; File1.Exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="75"/>
        <source>File1.exe =&gt; File1.Exe</source>
        <translation>File1.exe =&gt; File1.Exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="77"/>
        <source>File1.dat =&gt; File1.tad</source>
        <translation>File1.dat =&gt; File1.tad</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="80"/>
        <source>File1.exe =&gt; File1.19980515.exe (Year/Month/Day)</source>
        <translation>File1.exe =&gt; File1.19980515.exe (Jahr/Monat/Tag)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="83"/>
        <source>File1.exe =&gt; File1.160258 (Hour/Min/Sec)</source>
        <translation>File1.exe =&gt; File1.160258 (Std/Min/Sek)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="85"/>
        <source>File1.exe =&gt; File1.19980515160258 (Year/Month/Day/Hour/Min/Sec)</source>
        <translation>File1.exe =&gt; File1.19980515160258 (Jahr/Monat/Tag/Std/Min/Sek)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="87"/>
        <source>Modify extension</source>
        <translation>Erweiterung ändern</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="89"/>
        <source>Delete extension</source>
        <translation>Erweiterung löschen</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="90"/>
        <source>File1.exe =&gt; File1</source>
        <translation>File1.exe =&gt; File1</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="215"/>
        <source>Step for counter is invalid, change it.</source>
        <translation>Die Schrittweite des Zählers ist ungültig, bitte ändern.</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="216"/>
        <source>number of digits for counter is invalid, change it.</source>
        <translation>die Stellenzahl des Zählers ist ungültig, bitte ändern.</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="228"/>
        <source>Internal Error 1, please contact me !</source>
        <translation>Interner Fehler 1, bitte kontaktieren Sie mich!</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="230"/>
        <source>Numbers of characters to take from file is not valid. Change it !</source>
        <translation>Die Anzahl der aus der Datei zu übernehmenden Zeichen ist ungültig. Bitte ändern!</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="240"/>
        <source>Counter for prefix will not have enought digits to rename all files. Change counter digits</source>
        <translation>Der Zähler für den Präfix hat nicht genug Stellen, um alle Dateien umzubenennen. Ändern Sie die Stellenzahl</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="248"/>
        <source>Counter for extension will not have enought digits to rename all files. Change counter digits</source>
        <translation>Der Zähler für die Erweiterung hat nicht genug Stellen, um alle Dateien umzubenennen. Ändern Sie die Stellenzahl</translation>
    </message>
    <message>
        <location filename="../naming/Substitution.cpp" line="122"/>
        <source>The pattern &quot;%1&quot; is not valid: %2 (at offset %3).</source>
        <translation>Das Muster „%1“ ist ungültig: %2 (an Position %3).</translation>
    </message>
    <message>
        <location filename="../naming/Substitution.cpp" line="134"/>
        <source>The replacement &quot;%1&quot; refers to group \%2, but the pattern &quot;%3&quot; has %4.</source>
        <translation>Die Ersetzung „%1“ verweist auf Gruppe \%2, aber das Muster „%3“ hat %4.</translation>
    </message>
    <message>
        <location filename="../naming/Substitution.cpp" line="140"/>
        <source>no group</source>
        <translation>keine Gruppe</translation>
    </message>
    <message>
        <source>Error, %1: %2 !</source>
        <translation>Fehler, %1: %2 !</translation>
    </message>
    <message>
        <source>unknown format letter &quot;%1&quot; (text goes between single quotes)</source>
        <translation>unbekannter Formatbuchstabe „%1“ (Text gehört zwischen einfache Anführungszeichen)</translation>
    </message>
    <message>
        <source>takes no argument</source>
        <translation>nimmt kein Argument</translation>
    </message>
    <message>
        <source>the format is empty</source>
        <translation>das Format ist leer</translation>
    </message>
    <message>
        <source>the argument after &quot;:&quot; is empty</source>
        <translation>das Argument nach „:“ ist leer</translation>
    </message>
    <message>
        <source>the argument holds a space</source>
        <translation>das Argument enthält ein Leerzeichen</translation>
    </message>
    <message>
        <source>the argument holds &quot;%1&quot;</source>
        <translation>das Argument enthält „%1“</translation>
    </message>
    <message>
        <source>needs a key, as in &lt;meta:Exif.Photo.FNumber&gt;</source>
        <translation>braucht einen Schlüssel, wie in &lt;meta:Exif.Photo.FNumber&gt;</translation>
    </message>
    <message>
        <source>needs a tag name, as in &lt;tag:COMPOSER&gt;</source>
        <translation>braucht einen Tag-Namen, wie in &lt;tag:COMPOSER&gt;</translation>
    </message>
    <message>
        <source>the number of digits must be 1 to 10</source>
        <translation>die Zahl der Ziffern muss 1 bis 10 sein</translation>
    </message>
    <message>
        <source>the number of digits must be 1 to %1</source>
        <translation>die Zahl der Ziffern muss 1 bis %1 sein</translation>
    </message>
    <message>
        <source>Exiv2 knows no key %1</source>
        <translation>Exiv2 kennt keinen Schlüssel %1</translation>
    </message>
    <message>
        <source>the number of levels must be 1 to 99</source>
        <translation>die Zahl der Ebenen muss zwischen 1 und 99 liegen</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>A JavaScript function newName(file) gives each file its name</source>
        <translation>Eine JavaScript-Funktion newName(file) gibt jeder Datei ihren Namen</translation>
    </message>
    <message>
        <source>no script to run</source>
        <translation>kein Skript auszuführen</translation>
    </message>
</context>
<context>
    <name>RuleEditor</name>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="18"/>
        <source>Note : Maximum authorized is 100 characters. Programm will stop if it find ascii codes 13 or 10 (new line). Take care, this option for renaming files is the slower option. It can take a while to be completed. Program will stop if file&apos;s content is empty and will clean text if necessary (remove unavailable characters)</source>
        <translation>Hinweis: Höchstens 100 Zeichen. Das Programm hält bei den ASCII-Codes 13 oder 10 (Zeilenende) an. Achtung: Dies ist die langsamste Art umzubenennen und kann eine Weile dauern. Das Programm hält an, wenn der Dateiinhalt leer ist, und bereinigt den Text bei Bedarf (entfernt unzulässige Zeichen)</translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="107"/>
        <source>Maximum of characters to take from file</source>
        <translation>Höchstzahl der aus der Datei übernommenen Zeichen</translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="129"/>
        <source>Sample </source>
        <translation>Beispiel </translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="136"/>
        <source>Sample of what prefix will be</source>
        <translation>Beispiel für den künftigen Präfix</translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="138"/>
        <source>Sample of what extension will be</source>
        <translation>Beispiel für die künftige Erweiterung</translation>
    </message>
    <message>
        <source>function newName(file) returns the new name:</source>
        <translation>function newName(file) gibt den neuen Namen zurück:</translation>
    </message>
    <message>
        <source>file.name, file.prefix, file.extension, file.index (from 0), file.count, file.folder, file.size, file.modified (a Date) and file.meta("taken"); return undefined to keep the name</source>
        <translation>file.name, file.prefix, file.extension, file.index (ab 0), file.count, file.folder, file.size, file.modified (ein Date) und file.meta("taken"); undefined zurückgeben behält den Namen</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>&amp;Laden...</translation>
    </message>
    <message>
        <source>Load a script from a file (UTF-8, at most 1 MB)</source>
        <translation>Ein Skript aus einer Datei laden (UTF-8, höchstens 1 MB)</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
</context>
<context>
    <name>RunEngine</name>
    <message>
        <location filename="../run/RunEngine.cpp" line="153"/>
        <source>You must select files before renaming them !</source>
        <translation>Sie müssen Dateien auswählen, bevor Sie sie umbenennen!</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="236"/>
        <source>the new name is empty</source>
        <translation>der neue Name ist leer</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="238"/>
        <source>the new name &quot;%1&quot; is not a file name</source>
        <translation>der neue Name „%1“ ist kein Dateiname</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="241"/>
        <source>the new name contains &quot;/&quot;</source>
        <translation>der neue Name enthält „/“</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="243"/>
        <source>the new name contains a NUL character</source>
        <translation>der neue Name enthält ein NUL-Zeichen</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="245"/>
        <source>the new name is %1 bytes long, more than %2</source>
        <translation>der neue Name ist %1 Byte lang, mehr als %2</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="274"/>
        <source>The list of new names does not match the files.</source>
        <translation>Die Liste der neuen Namen passt nicht zu den Dateien.</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="694"/>
        <source>
The run stops before &quot;%1&quot;.</source>
        <translation>
Der Lauf endet vor „%1“.</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="857"/>
        <source>the operation failed</source>
        <translation>der Vorgang ist fehlgeschlagen</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="915"/>
        <source>; it stays under the name &quot;%1&quot;</source>
        <translation>; sie bleibt unter dem Namen „%1“</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="935"/>
        <source>The program of the hook &quot;%1&quot; (%2) could not be started: %3</source>
        <translation>Das Programm „%1“ (%2) konnte nicht gestartet werden: %3</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="967"/>
        <source>These files did not get their new times or attributes:</source>
        <translation>Diese Dateien haben ihre neuen Zeiten oder Attribute nicht erhalten:</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="973"/>
        <source>These files would keep their names:</source>
        <translation>Diese Dateien würden ihren Namen behalten:</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="975"/>
        <source>These files kept their names:</source>
        <translation>Diese Dateien haben ihren Namen behalten:</translation>
    </message>
    <message>
        <location filename="../run/RunSession.cpp" line="140"/>
        <source>%1 keeps its name: %2.</source>
        <translation>%1 behält seinen Namen: %2.</translation>
    </message>
    <message>
        <source>The file system gave these files other names than asked (the undo gives them their old names back):</source>
        <translation>Das Dateisystem hat diesen Dateien andere Namen als verlangt gegeben (Rückgängig gibt ihnen ihre alten Namen zurück):</translation>
    </message>
    <message>
        <source>The script cannot run: %1.</source>
        <translation>Das Skript kann nicht laufen: %1.</translation>
    </message>
    <message>
        <source>not a path below the directory</source>
        <translation>kein Pfad unterhalb des Verzeichnisses</translation>
    </message>
    <message>
        <source>"%1" is taken</source>
        <translation>„%1“ ist belegt</translation>
    </message>
    <message>
        <source>the group keeps its names: %1</source>
        <translation>die Gruppe behält ihre Namen: %1</translation>
    </message>
</context>
<context>
    <name>ShellExecute</name>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="28"/>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="30"/>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="34"/>
        <source>Out of Memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="38"/>
        <source>Sharing violation</source>
        <translation>Freigabeverletzung</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="40"/>
        <source>Association incomplete</source>
        <translation>Unvollständige Zuordnung</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="42"/>
        <source>DEE time out</source>
        <translation>DDE-Zeitüberschreitung</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="46"/>
        <source>DDE Busy error</source>
        <translation>DDE ist beschäftigt</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="48"/>
        <source>No association for this file</source>
        <translation>Diesem Dateityp ist kein Programm zugeordnet</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="50"/>
        <source>Unknown Error!, Please try again...</source>
        <translation>Unbekannter Fehler! Bitte versuchen Sie es erneut …</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="512"/>
        <source>The command line has a quote that is not closed.</source>
        <translation>Die Befehlszeile enthält ein nicht geschlossenes Anführungszeichen.</translation>
    </message>
</context>
<context>
    <name>SideEditor</name>
    <message>
        <location filename="../ui/SideEditor.cpp" line="89"/>
        <source>Prefix </source>
        <translation>Präfix </translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="91"/>
        <source>Scroll to select action to perform on prefix</source>
        <translation>Aktion für das Präfix auswählen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="101"/>
        <source>Counter will be added to the left of prefix</source>
        <translation>Der Zähler wird links vom Präfix eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="102"/>
        <source>Counter will be added to the right of prefix</source>
        <translation>Der Zähler wird rechts vom Präfix eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="103"/>
        <location filename="../ui/SideEditor.cpp" line="155"/>
        <source>Counter will replace file&apos;s prefixe</source>
        <translation>Der Zähler ersetzt das Präfix der Datei</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="105"/>
        <source>File&apos;s size will be added to the left</source>
        <translation>Die Dateigröße wird links eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="106"/>
        <source>File&apos;s size will be added to the right</source>
        <translation>Die Dateigröße wird rechts eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="107"/>
        <source>File&apos;s size will replace prefix</source>
        <translation>Die Dateigröße ersetzt das Präfix</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="109"/>
        <source>File&apos;s date will be added to the left</source>
        <translation>Das Dateidatum wird links eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="110"/>
        <source>File&apos;s date will be added to the right</source>
        <translation>Das Dateidatum wird rechts eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="111"/>
        <source>File&apos;s date will replace prefix</source>
        <translation>Das Dateidatum ersetzt das Präfix</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="114"/>
        <source>File&apos;s time will be added to the left</source>
        <translation>Die Dateiuhrzeit wird links eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="115"/>
        <source>File&apos;s time will be added to the right</source>
        <translation>Die Dateiuhrzeit wird rechts eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="116"/>
        <source>File&apos;s time will replace prefix</source>
        <translation>Die Dateiuhrzeit ersetzt das Präfix</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="118"/>
        <source>Click to replace or not file&apos;s prefix with a text</source>
        <translation>Klicken, um das Präfix der Datei durch einen Text zu ersetzen oder nicht</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="119"/>
        <source>Click to add or remore a text to the prefix</source>
        <translation>Klicken, um dem Präfix einen Text hinzuzufügen oder ihn zu entfernen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="121"/>
        <source>Curent prefix will be replace with this text</source>
        <translation>Das aktuelle Präfix wird durch diesen Text ersetzt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="123"/>
        <source>Add a text to the prefix</source>
        <translation>Dem Präfix einen Text hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="126"/>
        <source>Text will be added to the left of prefix</source>
        <translation>Der Text wird links vom Präfix eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="127"/>
        <source>Text will be added at the end of prefix</source>
        <translation>Der Text wird am Ende des Präfixes angefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="128"/>
        <source>Replace prefix</source>
        <translation>Präfix ersetzen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="141"/>
        <source>Extension </source>
        <translation>Erweiterung </translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="143"/>
        <source>Scroll to select action to perform on extension</source>
        <translation>Aktion für die Erweiterung auswählen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="153"/>
        <source>Counter will be added to the left of extension</source>
        <translation>Der Zähler wird links von der Erweiterung eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="154"/>
        <source>Counter will be added to the right of extension</source>
        <translation>Der Zähler wird rechts von der Erweiterung eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="158"/>
        <source>Click to add file&apos;s size to the left</source>
        <translation>Klicken, um die Dateigröße links einzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="159"/>
        <source>Click to add file&apos;s size to the right</source>
        <translation>Klicken, um die Dateigröße rechts einzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="160"/>
        <source>Click to replace file&apos;s extension with file&apos;s size</source>
        <translation>Klicken, um die Erweiterung durch die Dateigröße zu ersetzen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="163"/>
        <source>Clic to add file&apos;s date to the left</source>
        <translation>Klicken, um das Dateidatum links einzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="164"/>
        <source>Clic to add file&apos;s date to the right</source>
        <translation>Klicken, um das Dateidatum rechts einzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="165"/>
        <source>Click to replace file&apos;s extension with file&apos;s date</source>
        <translation>Klicken, um die Erweiterung durch das Dateidatum zu ersetzen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="168"/>
        <source>File&apos;s time will be added to to the left</source>
        <translation>Die Dateiuhrzeit wird links eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="169"/>
        <source>File&apos;s time will be added to to the right</source>
        <translation>Die Dateiuhrzeit wird rechts eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="170"/>
        <source>Click to replace extension will file&apos;s time</source>
        <translation>Klicken, um die Erweiterung durch die Dateiuhrzeit zu ersetzen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="172"/>
        <source>Click to replace or not file&apos;s extension with a text</source>
        <translation>Klicken, um die Erweiterung der Datei durch einen Text zu ersetzen oder nicht</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="173"/>
        <source>Click to add or remore a text to the extension</source>
        <translation>Klicken, um der Erweiterung einen Text hinzuzufügen oder ihn zu entfernen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="175"/>
        <source>Curent extension will be replace with this text</source>
        <translation>Die aktuelle Erweiterung wird durch diesen Text ersetzt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="177"/>
        <source>Add a text to the extension</source>
        <translation>Der Erweiterung einen Text hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="180"/>
        <source>Text will be added to the left of extension</source>
        <translation>Der Text wird links von der Erweiterung eingefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="181"/>
        <source>Text will be added at the end of extension</source>
        <translation>Der Text wird am Ende der Erweiterung angefügt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="182"/>
        <source>Replace extension</source>
        <translation>Erweiterung ersetzen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="264"/>
        <source>Add to the left</source>
        <translation>Links einfügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="266"/>
        <source>Add to the right</source>
        <translation>Rechts einfügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="359"/>
        <source>Counter</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="359"/>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="360"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="360"/>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="360"/>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="362"/>
        <location filename="../ui/SideEditor.cpp" line="378"/>
        <source>Click to add a counter</source>
        <translation>Klicken, um einen Zähler hinzuzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="362"/>
        <location filename="../ui/SideEditor.cpp" line="412"/>
        <source>Click to add file&apos;s size</source>
        <translation>Klicken, um die Dateigröße hinzuzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="363"/>
        <location filename="../ui/SideEditor.cpp" line="412"/>
        <source>Click to add file&apos;s date</source>
        <translation>Klicken, um das Dateidatum hinzuzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="363"/>
        <location filename="../ui/SideEditor.cpp" line="413"/>
        <source>Click to add file&apos;s time</source>
        <translation>Klicken, um die Dateiuhrzeit hinzuzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="364"/>
        <source>Click to act on text</source>
        <translation>Klicken, um den Text zu bearbeiten</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="378"/>
        <source>Add a counter</source>
        <translation>Zähler hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="379"/>
        <source>Begin value</source>
        <translation>Startwert</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="379"/>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="379"/>
        <source>Digits</source>
        <translation>Stellen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="382"/>
        <source>Enter begin&apos;s value</source>
        <translation>Startwert eingeben</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="383"/>
        <source>Enter increment value (1 for example)</source>
        <translation>Schrittweite eingeben (zum Beispiel 1)</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="384"/>
        <source>Enter number of digits for the counter</source>
        <translation>Anzahl der Stellen des Zählers eingeben</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="391"/>
        <source>Decimal</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="391"/>
        <source>Hexadecimal</source>
        <translation>Hexadezimal</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="391"/>
        <source>Octal</source>
        <translation>Oktal</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="392"/>
        <source>Choose file&apos;s counter representation (Dec/Hex/Oct)</source>
        <translation>Zahlensystem des Zählers wählen (Dez/Hex/Okt)</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="410"/>
        <source>Add file&apos;s size</source>
        <translation>Dateigröße hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="410"/>
        <source>Add file&apos;s date</source>
        <translation>Dateidatum hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="411"/>
        <source>Add file&apos;s time</source>
        <translation>Dateiuhrzeit hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="431"/>
        <source>Replace with a fixed text</source>
        <translation>Durch festen Text ersetzen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="434"/>
        <source>Add text</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="441"/>
        <source>Begin</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="442"/>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="464"/>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="465"/>
        <source>Enter search text</source>
        <translation>Suchtext eingeben</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="466"/>
        <source>and delete</source>
        <translation>und löschen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="467"/>
        <source>Search a text and delete it</source>
        <translation>Einen Text suchen und löschen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="468"/>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="469"/>
        <source>Enter replacement text</source>
        <translation>Ersatztext eingeben</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="472"/>
        <source>Advance search</source>
        <translation>Erweiterte Suche</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <location filename="../ui/StatusBar.cpp" line="29"/>
        <source>Informations from program</source>
        <translation>Meldungen des Programms</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="30"/>
        <source>Curently traited file</source>
        <translation>Gerade bearbeitete Datei</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="31"/>
        <source>Number of files in directory</source>
        <translation>Anzahl der Dateien im Ordner</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="32"/>
        <source>Number of files you have selected</source>
        <translation>Anzahl der ausgewählten Dateien</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="33"/>
        <source>system&apos;s date</source>
        <translation>Systemdatum</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="34"/>
        <source>system&apos;s time</source>
        <translation>Systemzeit</translation>
    </message>
</context>
<context>
    <name>TimeDialog</name>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="47"/>
        <source>Select time</source>
        <translation>Uhrzeit wählen</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="49"/>
        <source>Select hour</source>
        <translation>Stunde wählen</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="50"/>
        <source>Select minutes</source>
        <translation>Minuten wählen</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="51"/>
        <source>Select seconds</source>
        <translation>Sekunden wählen</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="53"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="55"/>
        <source>Save settings</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="57"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="59"/>
        <source>Cancel your selection</source>
        <translation>Ihre Auswahl verwerfen</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="85"/>
        <source>Invalid hours</source>
        <translation>Ungültige Stunden</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="90"/>
        <source>Invalid minutes</source>
        <translation>Ungültige Minuten</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="95"/>
        <source>Invalid secondes</source>
        <translation>Ungültige Sekunden</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <location filename="../run/Undo.cpp" line="75"/>
        <source>the file is missing</source>
        <translation>die Datei fehlt</translation>
    </message>
    <message>
        <location filename="../run/Undo.cpp" line="88"/>
        <source>the old name is taken</source>
        <translation>der alte Name ist vergeben</translation>
    </message>
    <message>
        <location filename="../run/Undo.cpp" line="123"/>
        <source>These files could not get their old names back:</source>
        <translation>Diese Dateien konnten ihre alten Namen nicht zurückerhalten:</translation>
    </message>
</context>
<context>
    <name>WidgetPrompt</name>
    <message>
        <location filename="../ui/WidgetPrompt.cpp" line="94"/>
        <source>S&amp;top</source>
        <translation>A&amp;nhalten</translation>
    </message>
    <message>
        <location filename="../ui/WidgetPrompt.cpp" line="97"/>
        <source>Rename no more files</source>
        <translation>Keine weiteren Dateien umbenennen</translation>
    </message>
    <message>
        <location filename="../ui/WidgetPrompt.cpp" line="99"/>
        <source>Keep this file&apos;s name</source>
        <translation>Den Namen dieser Datei beibehalten</translation>
    </message>
</context>
<context>
    <name>about</name>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="89"/>
        <source>Velmora version %1</source>
        <translation>Velmora Version %1</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="90"/>
        <source>Velmora is freeware: use it, copy it and give it away freely. It comes without any warranty.</source>
        <translation>Velmora ist Freeware: Sie dürfen es frei benutzen, kopieren und weitergeben. Es wird ohne jede Gewährleistung geliefert.</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="92"/>
        <source>Written by the Velmora developers</source>
        <translation>Geschrieben von den Entwicklern von Velmora</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="93"/>
        <source>Send me your comments, suggestions or bug report at %1</source>
        <translation>Senden Sie mir Kommentare, Vorschläge oder Fehlerberichte an %1</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="96"/>
        <source>You can subsribe to my mailing list to be informed of new release. Simply mail me</source>
        <translation>Sie können meine Mailingliste abonnieren, um über neue Versionen informiert zu werden. Schreiben Sie mir einfach</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="98"/>
        <source>Many thanks to the Velmora users for correcting my english mistakes</source>
        <translation>Vielen Dank an die Benutzer von Velmora, die meine Englischfehler korrigiert haben</translation>
    </message>
</context>
<context>
    <name>datetime</name>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="29"/>
        <source>Linux cannot change a file&apos;s creation time: it is always kept</source>
        <translation>Linux kann die Erstellungszeit einer Datei nicht ändern: Sie bleibt immer erhalten</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="109"/>
        <source>The time chosen for %1 (%2) cannot be stored in a file&apos;s times on this volume: choose a time between %3 and %4.</source>
        <translation>Die für %1 gewählte Zeit (%2) lässt sich auf diesem Datenträger nicht in den Zeiten einer Datei speichern: Wählen Sie eine Zeit zwischen %3 und %4.</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="115"/>
        <source>This volume (FAT) keeps only the date of the last access: choose the time 00:00:00 for %1.</source>
        <translation>Dieser Datenträger (FAT) speichert nur das Datum des letzten Zugriffs: Wählen Sie die Zeit 00:00:00 für %1.</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="121"/>
        <source>This volume (FAT) keeps write times in steps of two seconds: choose an even second for %1.</source>
        <translation>Dieser Datenträger (FAT) speichert Änderungszeiten in Schritten von zwei Sekunden: Wählen Sie eine gerade Sekunde für %1.</translation>
    </message>
</context>
<context>
    <name>doptions</name>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="31"/>
        <source>It will be a shell script, so don&apos;t forget to add .sh to file&apos;s name</source>
        <translation>Es wird ein Shell-Skript, vergessen Sie also nicht, .sh an den Dateinamen anzuhängen</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="37"/>
        <source>This log file will contain date, time, original file&apos;s name an new name.</source>
        <translation>Diese Protokolldatei enthält Datum, Uhrzeit, ursprünglichen und neuen Dateinamen.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../ui/MainWindow.cpp" line="285"/>
        <source>Select &amp;All</source>
        <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="285"/>
        <source>Select all files in current directory</source>
        <translation>Alle Dateien im aktuellen Ordner auswählen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="286"/>
        <source>&amp;Unselect</source>
        <translation>Aus&amp;wahl aufheben</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="286"/>
        <source>Unselect files from current directory</source>
        <translation>Auswahl der Dateien im aktuellen Ordner aufheben</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="287"/>
        <source>&amp;Invert</source>
        <translation>&amp;Umkehren</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="287"/>
        <source>Invert selection</source>
        <translation>Auswahl umkehren</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="288"/>
        <source>S&amp;tep</source>
        <translation>&amp;Schritt</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="288"/>
        <source>Enter a step value for selection</source>
        <translation>Schrittweite für die Auswahl eingeben</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="289"/>
        <source>&amp;Start</source>
        <translation>S&amp;tarten</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="289"/>
        <source>Start renaming files</source>
        <translation>Umbenennen der Dateien starten</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="290"/>
        <source>&amp;Preview</source>
        <translation>V&amp;orschau</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="290"/>
        <source>Preview what file names will be</source>
        <translation>Vorschau der künftigen Dateinamen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="291"/>
        <source>Rename ma&amp;nually</source>
        <translation>&amp;Manuell umbenennen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="292"/>
        <source>  Enables you to rename files manually</source>
        <translation>  Damit benennen Sie Dateien von Hand um</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="304"/>
        <source>See options</source>
        <translation>Siehe Einstellungen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="306"/>
        <location filename="../ui/MainWindow.cpp" line="643"/>
        <source>Undo file not active</source>
        <translation>Rückgängig-Datei nicht aktiv</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="307"/>
        <location filename="../ui/MainWindow.cpp" line="641"/>
        <source>Log file not active</source>
        <translation>Protokolldatei nicht aktiv</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="308"/>
        <location filename="../ui/MainWindow.cpp" line="642"/>
        <source>Batch file not active</source>
        <translation>Shell-Skript nicht aktiv</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="313"/>
        <source>Click to change Velmora&apos;s position, hold Shift key to recentre</source>
        <translation>Klicken, um Velmora zu verschieben, mit gedrückter Umschalttaste wieder zentrieren</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="485"/>
        <source>&amp;Files</source>
        <translation>&amp;Dateien</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="498"/>
        <source>&amp;Your Favourites</source>
        <translation>&amp;Favoriten</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="516"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="523"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="545"/>
        <source>Velmora cannot read its settings file %1 (%2). It starts with the default settings and will not save them.</source>
        <translation>Velmora kann seine Einstellungsdatei %1 nicht lesen (%2). Es startet mit den Standardeinstellungen und speichert sie nicht.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="580"/>
        <source>Velmora could not add itself to the file manager&apos;s menu (%1).</source>
        <translation>Velmora konnte sich nicht zum Menü der Dateiverwaltung hinzufügen (%1).</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="589"/>
        <source>Velmora could not write the link to its home page (%1).</source>
        <translation>Velmora konnte die Verknüpfung zu seiner Homepage nicht schreiben (%1).</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="641"/>
        <source>Log file active</source>
        <translation>Protokolldatei aktiv</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="642"/>
        <source>Batch file active</source>
        <translation>Shell-Skript aktiv</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="643"/>
        <source>Undo file active</source>
        <translation>Rückgängig-Datei aktiv</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="667"/>
        <source>Velmora could not save its settings: %1. Changes made in this session will not be kept.</source>
        <translation>Velmora konnte seine Einstellungen nicht speichern: %1. Änderungen dieser Sitzung gehen verloren.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="760"/>
        <source>Error - This drive is unavailable !</source>
        <translation>Fehler – Dieser Datenträger ist nicht verfügbar!</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="771"/>
        <source>it does not exist</source>
        <translation>er existiert nicht</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="776"/>
        <source>The directory %1 cannot be opened: %2.</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="819"/>
        <source>The directory %1 no longer exists.</source>
        <translation>Der Ordner %1 existiert nicht mehr.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="968"/>
        <source>Enter step for selection</source>
        <translation>Schrittweite der Auswahl eingeben</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="968"/>
        <location filename="../ui/MainWindow.cpp" line="971"/>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="973"/>
        <source>The step must be a whole number from 1 to 32767.</source>
        <translation>Die Schrittweite muss eine ganze Zahl von 1 bis 32767 sein.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="1018"/>
        <source>You must select files before renaming them !</source>
        <translation>Sie müssen Dateien auswählen, bevor Sie sie umbenennen!</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="1030"/>
        <source>Rename </source>
        <translation>Umbenennen </translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="1031"/>
        <source>File %1/%2</source>
        <translation>Datei %1/%2</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="1042"/>
        <location filename="../ui/MainWindowRun.cpp" line="207"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="1057"/>
        <source>This directory is already in your favourites</source>
        <translation>Dieser Ordner ist bereits in Ihren Favoriten</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="53"/>
        <source>(UNDO) Ok !</source>
        <translation>(RÜCKGÄNGIG) OK!</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="189"/>
        <source>Stopping before the next file...</source>
        <translation>Anhalten vor der nächsten Datei …</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="194"/>
        <source>Stopping: the run stops when &quot;%1&quot; ends.</source>
        <translation>Anhalten: Der Lauf endet, wenn „%1“ beendet ist.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="209"/>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="19"/>
        <source>&amp;History…</source>
        <translation>&amp;Verlauf …</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="23"/>
        <source>P&amp;resets</source>
        <translation>&amp;Vorlagen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="34"/>
        <source>&amp;Save the rules as a preset…</source>
        <translation>Regeln als Vorlage &amp;speichern …</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="37"/>
        <source>&amp;Delete a preset</source>
        <translation>Vorlage &amp;löschen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="65"/>
        <source>Name of the preset:</source>
        <translation>Name der Vorlage:</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="65"/>
        <location filename="../ui/MainWindowHistory.cpp" line="75"/>
        <source>Save the rules as a preset</source>
        <translation>Regeln als Vorlage speichern</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="74"/>
        <source>Replace the preset &quot;%1&quot;?</source>
        <translation>Vorlage „%1“ ersetzen?</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="83"/>
        <source>Preset &quot;%1&quot; saved</source>
        <translation>Vorlage „%1“ gespeichert</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="101"/>
        <source>its substitutions (velmora-cli --sub), which the window does not have</source>
        <translation>ihre Ersetzungen (velmora-cli --sub), die das Fenster nicht kennt</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="103"/>
        <source>The preset &quot;%1&quot; was loaded without:</source>
        <translation>Die Vorlage „%1“ wurde geladen ohne:</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="105"/>
        <location filename="../ui/MainWindowHistory.cpp" line="111"/>
        <source>Presets</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="106"/>
        <source>Preset &quot;%1&quot; loaded</source>
        <translation>Vorlage „%1“ geladen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="111"/>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Vorlage „%1“ löschen?</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="146"/>
        <source>No file of this run can get its old name back:</source>
        <translation>Keine Datei dieses Laufs kann ihren alten Namen zurückerhalten:</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="147"/>
        <location filename="../ui/MainWindowHistory.cpp" line="157"/>
        <source>History of runs</source>
        <translation>Verlauf der Umbenennungen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="152"/>
        <source>Give the file of this run its old name back?</source>
        <translation>Der Datei dieses Laufs ihren alten Namen zurückgeben?</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="153"/>
        <source>Give the %1 files of this run their old names back?</source>
        <translation>Den %1 Dateien dieses Laufs ihre alten Namen zurückgeben?</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="155"/>
        <source>These files cannot get their old names back:</source>
        <translation>Diese Dateien können ihre alten Namen nicht zurückerhalten:</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowStart.cpp" line="32"/>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowStart.cpp" line="47"/>
        <source>Velmora was started with paths that do not exist:</source>
        <translation>Velmora wurde mit Pfaden gestartet, die nicht existieren:</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowStart.cpp" line="79"/>
        <source>Left out, not in this directory: %1</source>
        <translation>Ausgelassen, nicht in diesem Ordner: %1</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowStart.cpp" line="81"/>
        <source>Not in the file list (see Options, Files to include): %1</source>
        <translation>Nicht in der Dateiliste (siehe Einstellungen, Einzubeziehende Dateien): %1</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="34"/>
        <source>(UNDO) Rename %1 =&gt; %2</source>
        <translation>(RÜCKGÄNGIG) %1 =&gt; %2 umbenennen</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="36"/>
        <source>%1 keeps its name: %2</source>
        <translation>%1 behält seinen Namen: %2</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="38"/>
        <source>Rename %1 to %2</source>
        <translation>%1 in %2 umbenennen</translation>
    </message>
    <message>
        <source>Load a script</source>
        <translation>Ein Skript laden</translation>
    </message>
    <message>
        <source>JavaScript</source>
        <translation>JavaScript</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Subfolder &amp;depth</source>
        <translation>Unterordner-&amp;Tiefe</translation>
    </message>
    <message>
        <source>&amp;All levels</source>
        <translation>&amp;Alle Ebenen</translation>
    </message>
    <message>
        <source>&amp;%1</source>
        <translation>&amp;%1</translation>
    </message>
    <message>
        <source>its order (velmora-cli --sort %1): the window takes the files in the order of the list</source>
        <translation>seine Reihenfolge (velmora-cli --sort %1): das Fenster nimmt die Dateien in der Reihenfolge der Liste</translation>
    </message>
</context>
</TS>
