<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="109"/>
        <source>About ...</source>
        <translation>À propos…</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="140"/>
        <source>Visit my town in France with it&apos;s medieval castle</source>
        <translation>Visitez ma ville en France et son château médiéval</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="152"/>
        <source>Clic here to see Velmora&apos;s home page</source>
        <translation>Cliquez ici pour voir la page d’accueil de Velmora</translation>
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
        <translation>&amp;Options</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="23"/>
        <source>&amp;Information</source>
        <translation>&amp;Informations</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="24"/>
        <source>&amp;Undo last rename</source>
        <translation>Annuler le &amp;dernier renommage</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="25"/>
        <source>Change file&apos;s date and time</source>
        <translation>Changer la date et l’heure des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="26"/>
        <source>Change files attributes</source>
        <translation>Changer les attributs des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="27"/>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="29"/>
        <source>&amp;Add this directory to your favourites</source>
        <translation>&amp;Ajouter ce dossier à vos favoris</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="30"/>
        <source>Organize your favourites</source>
        <translation>Organiser vos favoris</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="31"/>
        <source>&amp;Index</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="32"/>
        <source>&amp;About ...</source>
        <translation>À &amp;propos…</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="33"/>
        <source>&amp;Details of the current file</source>
        <translation>&amp;Détails du fichier courant</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="35"/>
        <source>&amp;Delete</source>
        <translation>Supp&amp;rimer</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="36"/>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="37"/>
        <source>&amp;Properties</source>
        <translation>&amp;Propriétés</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="38"/>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="39"/>
        <source>E&amp;xecute dialog</source>
        <translation>E&amp;xécuter…</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="40"/>
        <source>E&amp;xplorer</source>
        <translation>&amp;Explorer</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="41"/>
        <source>&amp;Add to Your Favourites</source>
        <translation>&amp;Ajouter à vos favoris</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="43"/>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="44"/>
        <source>&amp;First</source>
        <translation>Pre&amp;mier</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="45"/>
        <source>&amp;Last</source>
        <translation>&amp;Dernier</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="46"/>
        <source>Mid&amp;dle</source>
        <translation>Mi&amp;lieu</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="48"/>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="49"/>
        <source>Unselect</source>
        <translation>Désélectionner</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="50"/>
        <source>Invert</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="51"/>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="52"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="53"/>
        <source>Rename manualy</source>
        <translation>Renommer manuellement</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="55"/>
        <source>Type the new name</source>
        <translation>Taper le nouveau nom</translation>
    </message>
    <message>
        <location filename="../ui/ActionRegistry.cpp" line="56"/>
        <source>Clear the typed names</source>
        <translation>Effacer les noms tapés</translation>
    </message>
    <message>
        <source>Date &amp;taken column</source>
        <translation>Colonne date de &amp;prise de vue</translation>
    </message>
    <message>
        <source>Include &amp;subfolders</source>
        <translation>Inclure les &amp;sous-dossiers</translation>
    </message>
    <message>
        <source>&amp;Folders</source>
        <translation>&amp;Dossiers</translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <location filename="../settings/AppSettings.cpp" line="88"/>
        <source>it is a directory</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="187"/>
        <source>its contents are not a settings file</source>
        <translation>son contenu n’est pas un fichier de paramètres</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="244"/>
        <source>the folder %1 cannot be created</source>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="279"/>
        <source>%1 cannot be written</source>
        <translation>%1 ne peut pas être écrit</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="283"/>
        <source>%1 is not a settings file</source>
        <translation>%1 n’est pas un fichier de paramètres</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="301"/>
        <source>Welcome to Velmora ...</source>
        <translation>Bienvenue dans Velmora…</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="306"/>
        <source>That&apos;s the first time you launch Velmora. I&apos;m going to save defaults parameters, add your home directory as your first Favourite and add Velmora to the file manager&apos;s context menu. Enjoy my program. Report bugs and suggestions to </source>
        <translation>C’est la première fois que vous lancez Velmora. Je vais enregistrer les paramètres par défaut, ajouter votre dossier personnel comme premier favori et ajouter Velmora au menu contextuel du gestionnaire de fichiers. Profitez bien du programme. Signalez bogues et suggestions à </translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="317"/>
        <source>Velmora &apos;s home page</source>
        <translation>Page d’accueil de Velmora</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="322"/>
        <source>Would you like to add an internet shortcut in your Favourites to Velmora home page ?</source>
        <translation>Voulez-vous ajouter à vos favoris un raccourci vers la page d’accueil de Velmora ?</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="329"/>
        <source>Defaults parameters have been saved. Don&apos;t forget that you can call Velmora from the file manager with a right clic and that you can do drag an drop between the file manager and Velmora.</source>
        <translation>Les paramètres par défaut ont été enregistrés. N’oubliez pas que vous pouvez lancer Velmora depuis le gestionnaire de fichiers par un clic droit, et glisser-déposer des fichiers entre le gestionnaire de fichiers et Velmora.</translation>
    </message>
    <message>
        <location filename="../settings/AppSettings.cpp" line="365"/>
        <source>the program&apos;s path cannot be written into a desktop entry</source>
        <translation>le chemin du programme ne peut pas être écrit dans une entrée de bureau</translation>
    </message>
</context>
<context>
    <name>AttributesDialog</name>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="27"/>
        <location filename="../ui/AttributesDialog.cpp" line="29"/>
        <source>Change file&apos;s attributes</source>
        <translation>Changer les attributs des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="41"/>
        <source>Archive</source>
        <translation>Archive</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="42"/>
        <source>Read-Only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="43"/>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="44"/>
        <source>Hidden</source>
        <translation>Caché</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="45"/>
        <source>The renamed files lose every write permission; cleared, their owner may write them again</source>
        <translation>Les fichiers renommés perdent tout droit d’écriture ; décoché, leur propriétaire peut de nouveau les modifier</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="48"/>
        <source>Not available here: only FAT volumes keep this attribute (on Linux a hidden file is one whose name begins with a dot)</source>
        <translation>Non disponible ici : seuls les volumes FAT gardent cet attribut (sous Linux, un fichier caché est un fichier dont le nom commence par un point)</translation>
    </message>
    <message>
        <location filename="../ui/AttributesDialog.cpp" line="63"/>
        <source>Archive, System and Hidden: not available, this volume is not FAT</source>
        <translation>Archive, Système et Caché : non disponibles, ce volume n’est pas en FAT</translation>
    </message>
</context>
<context>
    <name>BrowserPane</name>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="26"/>
        <source>Select drive</source>
        <translation>Choisir le volume</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="30"/>
        <source>Select directory</source>
        <translation>Choisir le dossier</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="39"/>
        <source>File filter :</source>
        <translation>Filtre de fichiers :</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="41"/>
        <source>Type a file&apos;s filter to adjust your selection</source>
        <translation>Tapez un filtre de fichiers pour ajuster votre sélection</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="46"/>
        <source>Type a file&apos;s filter to adjust your selection or select a filter in the list</source>
        <translation>Tapez un filtre de fichiers pour ajuster votre sélection ou choisissez-en un dans la liste</translation>
    </message>
    <message>
        <location filename="../ui/BrowserPane.cpp" line="61"/>
        <source>Choose files to rename. Make a right click to have contextual menu</source>
        <translation>Choisissez les fichiers à renommer. Un clic droit ouvre le menu contextuel</translation>
    </message>
</context>
<context>
    <name>CommandHelp</name>
    <message>
        <source>Take current file&apos;s extension</source>
        <translation>Prend l’extension du fichier</translation>
    </message>
    <message>
        <source>Take current file&apos;s prefix</source>
        <translation>Prend le préfixe du fichier</translation>
    </message>
    <message>
        <source>Counter in decimal, &apos;ddddd&apos; make a counter with 5 digits</source>
        <translation>Compteur décimal, &apos;ddddd&apos; donne un compteur à 5 chiffres</translation>
    </message>
    <message>
        <source>Capitalize extension</source>
        <translation>Met des majuscules initiales à l’extension</translation>
    </message>
    <message>
        <source>Invert extension&apos;s letters</source>
        <translation>Inverse les lettres de l’extension</translation>
    </message>
    <message>
        <source>Convert extension to lower cases</source>
        <translation>Met l’extension en minuscules</translation>
    </message>
    <message>
        <source>Toggle cases of extension</source>
        <translation>Inverse la casse de l’extension</translation>
    </message>
    <message>
        <source>Convert extension to upper cases</source>
        <translation>Met l’extension en majuscules</translation>
    </message>
    <message>
        <source>Take file&apos;s content</source>
        <translation>Prend le contenu du fichier</translation>
    </message>
    <message>
        <source>Take file&apos;s date</source>
        <translation>Prend la date du fichier</translation>
    </message>
    <message>
        <source>Take file&apos;s time</source>
        <translation>Prend l’heure du fichier</translation>
    </message>
    <message>
        <source>Counter in hexa, &apos;xxxxx&apos; make a counter with 5 digits</source>
        <translation>Compteur hexadécimal, &apos;xxxxx&apos; donne un compteur à 5 chiffres</translation>
    </message>
    <message>
        <source>Counter in octal, &apos;ooooo&apos; make a counter with 5 digits</source>
        <translation>Compteur octal, &apos;ooooo&apos; donne un compteur à 5 chiffres</translation>
    </message>
    <message>
        <source>Convert prefix to capitals</source>
        <translation>Met des majuscules initiales au préfixe</translation>
    </message>
    <message>
        <source>Invert letters in prefix</source>
        <translation>Inverse les lettres du préfixe</translation>
    </message>
    <message>
        <source>Convert prefix to lower cases</source>
        <translation>Met le préfixe en minuscules</translation>
    </message>
    <message>
        <source>Toggle cases of prefix</source>
        <translation>Inverse la casse du préfixe</translation>
    </message>
    <message>
        <source>Convert prefix to upper cases</source>
        <translation>Met le préfixe en majuscules</translation>
    </message>
    <message>
        <source>Take system date</source>
        <translation>Prend la date du système</translation>
    </message>
    <message>
        <source>Take system time</source>
        <translation>Prend l’heure du système</translation>
    </message>
    <message>
        <source>Take internal name for a truetype file</source>
        <translation>Prend le nom interne d’un fichier TrueType</translation>
    </message>
    <message>
        <source>Search document&apos;s name for an html file</source>
        <translation>Cherche le titre du document d’un fichier HTML</translation>
    </message>
    <message>
        <source>Trim trailing space from right for prefix</source>
        <translation>Ôte les espaces à droite du préfixe</translation>
    </message>
    <message>
        <source>Trim trailing space from left for prefix</source>
        <translation>Ôte les espaces à gauche du préfixe</translation>
    </message>
    <message>
        <source>Trim trailing space from right and left for prefix</source>
        <translation>Ôte les espaces à droite et à gauche du préfixe</translation>
    </message>
    <message>
        <source>Trim trailing space from right for extension</source>
        <translation>Ôte les espaces à droite de l’extension</translation>
    </message>
    <message>
        <source>Trim trailing space from left for extension</source>
        <translation>Ôte les espaces à gauche de l’extension</translation>
    </message>
    <message>
        <source>Trim trailing space from right and left for extension</source>
        <translation>Ôte les espaces à droite et à gauche de l’extension</translation>
    </message>
    <message>
        <source>Take the date the photo or video was taken, &lt;taken:yyyy-MM-dd HH.mm&gt; gives date and time</source>
        <translation>Prend la date de prise de vue de la photo ou de la vidéo, &lt;taken:yyyy-MM-dd HH.mm&gt; donne la date et l’heure</translation>
    </message>
    <message>
        <source>Take the make and model of the camera</source>
        <translation>Prend la marque et le modèle de l’appareil photo</translation>
    </message>
    <message>
        <source>Take the lens the photo was taken with</source>
        <translation>Prend l’objectif avec lequel la photo a été prise</translation>
    </message>
    <message>
        <source>Take the picture&apos;s width in pixels</source>
        <translation>Prend la largeur de l’image en pixels</translation>
    </message>
    <message>
        <source>Take the picture&apos;s height in pixels</source>
        <translation>Prend la hauteur de l’image en pixels</translation>
    </message>
    <message>
        <source>Take any EXIF, IPTC or XMP value by its Exiv2 key, as Exiv2 prints it</source>
        <translation>Prend toute valeur EXIF, IPTC ou XMP par sa clé Exiv2, telle qu’Exiv2 l’écrit</translation>
    </message>
    <message>
        <source>Take the artist of a song or video</source>
        <translation>Prend l’artiste d’un morceau ou d’une vidéo</translation>
    </message>
    <message>
        <source>Take the album&apos;s artist</source>
        <translation>Prend l’artiste de l’album</translation>
    </message>
    <message>
        <source>Take the album of a song or video</source>
        <translation>Prend l’album d’un morceau ou d’une vidéo</translation>
    </message>
    <message>
        <source>Take the title of a song, video, document or e-book</source>
        <translation>Prend le titre d’un morceau, d’une vidéo, d’un document ou d’un livre numérique</translation>
    </message>
    <message>
        <source>Take the song&apos;s genre</source>
        <translation>Prend le genre du morceau</translation>
    </message>
    <message>
        <source>Take the year of a song, video or e-book</source>
        <translation>Prend l’année d’un morceau, d’une vidéo ou d’un livre numérique</translation>
    </message>
    <message>
        <source>Take the track number, &lt;track:2&gt; make it 2 digits</source>
        <translation>Prend le numéro de piste, &lt;track:2&gt; l’écrit avec 2 chiffres</translation>
    </message>
    <message>
        <source>Take the length of a song or video, 3m07s or 1h02m07s, &lt;length:mm.ss&gt; gives 03.07</source>
        <translation>Prend la durée d’un morceau ou d’une vidéo, 3m07s ou 1h02m07s, &lt;length:mm.ss&gt; donne 03.07</translation>
    </message>
    <message>
        <source>Take any tag of a song by its name</source>
        <translation>Prend toute balise d’un morceau par son nom</translation>
    </message>
    <message>
        <source>Take the author of a document or the authors of an e-book</source>
        <translation>Prend l’auteur d’un document ou les auteurs d’un livre numérique</translation>
    </message>
    <message>
        <source>Take the number of pages of a PDF document</source>
        <translation>Prend le nombre de pages d’un document PDF</translation>
    </message>
    <message>
        <source>Take the file&apos;s MD5 checksum, &lt;md5:8&gt; keeps 8 digits</source>
        <translation>Prend la somme de contrôle MD5 du fichier, &lt;md5:8&gt; en garde 8 chiffres</translation>
    </message>
    <message>
        <source>Take the file&apos;s SHA-1 checksum, &lt;sha1:8&gt; keeps 8 digits</source>
        <translation>Prend la somme de contrôle SHA-1 du fichier, &lt;sha1:8&gt; en garde 8 chiffres</translation>
    </message>
    <message>
        <source>Take the file&apos;s SHA-256 checksum, &lt;sha256:8&gt; keeps 8 digits</source>
        <translation>Prend la somme de contrôle SHA-256 du fichier, &lt;sha256:8&gt; en garde 8 chiffres</translation>
    </message>
    <message>
        <source>Take the file&apos;s CRC-32 checksum</source>
        <translation>Prend la somme de contrôle CRC-32 du fichier</translation>
    </message>
    <message>
        <source>Take the date the photo or video was taken, else the date in the file&apos;s name, else the file&apos;s date, &lt;when:yyyy-MM-dd&gt; gives it so</source>
        <translation>Prend la date de prise de vue de la photo ou de la vidéo, sinon la date écrite dans le nom du fichier, sinon la date du fichier, &lt;when:yyyy-MM-dd&gt; l’écrit ainsi</translation>
    </message>
    <message>
        <source>Take the date written in the file&apos;s name (IMG_20200101_123456), &lt;namedate:yyyy-MM-dd&gt; gives it so</source>
        <translation>Prend la date écrite dans le nom du fichier (IMG_20200101_123456), &lt;namedate:yyyy-MM-dd&gt; l’écrit ainsi</translation>
    </message>
    <message>
        <source>Take the town nearest where the photo or video was taken, e.g. Lyon</source>
        <translation>Prend la ville la plus proche du lieu de prise de vue, par exemple Lyon</translation>
    </message>
    <message>
        <source>Take the region of the town nearest where the photo or video was taken, e.g. Auvergne-Rhone-Alpes</source>
        <translation>Prend la région de la ville la plus proche du lieu de prise de vue, par exemple Auvergne-Rhone-Alpes</translation>
    </message>
    <message>
        <source>Take the country where the photo or video was taken, e.g. France</source>
        <translation>Prend le pays de prise de vue, par exemple France</translation>
    </message>
    <message>
        <source>Take the two-letter code of the country where the photo or video was taken, e.g. FR</source>
        <translation>Prend le code à deux lettres du pays de prise de vue, par exemple FR</translation>
    </message>
    <message>
        <source>Take the name of the folder that holds the file, &lt;parent:2&gt; the folder above it</source>
        <translation>Prend le nom du dossier qui contient le fichier, &lt;parent:2&gt; celui du dossier au-dessus</translation>
    </message>
</context>
<context>
    <name>FileOperation</name>
    <message>
        <location filename="../shell/FileOperation.cpp" line="162"/>
        <source>the file is now &quot;%1&quot;</source>
        <translation>le fichier s’appelle maintenant « %1 »</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="244"/>
        <source>the copy &quot;%1&quot; was made but the original was not removed</source>
        <translation>la copie « %1 » a été faite mais l’original n’a pas été supprimé</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="390"/>
        <source>Cannot delete %1: %2</source>
        <translation>Impossible de supprimer %1 : %2</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="393"/>
        <source>Cannot %1 %2: no destination given</source>
        <translation>Impossible de %1 %2 : aucune destination indiquée</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="412"/>
        <source>No source files specified file operation</source>
        <translation>Aucun fichier source indiqué pour l’opération</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="424"/>
        <source>Are you sure you want to move %1 to the trash?</source>
        <translation>Voulez-vous vraiment mettre %1 à la corbeille ?</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="427"/>
        <source>Are you sure you want to permanently delete %1?</source>
        <translation>Voulez-vous vraiment supprimer définitivement %1 ?</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="431"/>
        <source>Are you sure you want to move these %1 items to the trash?</source>
        <translation>Voulez-vous vraiment mettre ces %1 éléments à la corbeille ?</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="435"/>
        <source>Are you sure you want to permanently delete these %1 items?</source>
        <translation>Voulez-vous vraiment supprimer définitivement ces %1 éléments ?</translation>
    </message>
    <message>
        <location filename="../shell/FileOperation.cpp" line="493"/>
        <source>Cannot move %1 to the trash: %2</source>
        <translation>Impossible de mettre %1 à la corbeille : %2</translation>
    </message>
</context>
<context>
    <name>CalendarDialog</name>
    <message>
        <location filename="../ui/CalendarDialog.cpp" line="85"/>
        <source>Select date</source>
        <translation>Choisir la date</translation>
    </message>
    <message>
        <location filename="../ui/CalendarDialog.cpp" line="93"/>
        <source>Previous month (Page Up)</source>
        <translation>Mois précédent (Page précédente)</translation>
    </message>
    <message>
        <location filename="../ui/CalendarDialog.cpp" line="99"/>
        <source>Next month (Page Down)</source>
        <translation>Mois suivant (Page suivante)</translation>
    </message>
    <message>
        <location filename="../ui/CalendarDialog.cpp" line="111"/>
        <source>Click a day, double click or Enter to choose it; arrows, Page Up and Page Down move</source>
        <translation>Cliquez sur un jour, double-cliquez ou appuyez sur Entrée pour le choisir ; les flèches, Page précédente et Page suivante le déplacent</translation>
    </message>
</context>
<context>
    <name>CommandPanel</name>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="61"/>
        <source>Type your command or pick one from the list</source>
        <translation>Tapez votre commande ou choisissez-en une dans la liste</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="63"/>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="64"/>
        <source>Clear command line</source>
        <translation>Effacer la ligne de commande</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="67"/>
        <source>Double clic to add command, one clic to have help</source>
        <translation>Double-clic pour ajouter la commande, un clic pour son aide</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="78"/>
        <source>Help for command</source>
        <translation>Aide de la commande</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="82"/>
        <source>Options for counters</source>
        <translation>Options des compteurs</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="86"/>
        <source>Begin value</source>
        <translation>Valeur de départ</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="87"/>
        <location filename="../ui/CommandPanel.cpp" line="93"/>
        <source>Enter begin&apos;s value</source>
        <translation>Entrez la valeur de départ</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="88"/>
        <source>Step</source>
        <translation>Pas</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="90"/>
        <source>Enter increment value (1 for example)</source>
        <translation>Entrez l’incrément (1 par exemple)</translation>
    </message>
    <message>
        <location filename="../ui/CommandPanel.cpp" line="92"/>
        <source>Maximum of characters to take from file</source>
        <translation>Nombre maximal de caractères pris dans le fichier</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="48"/>
        <source>Contextuel</source>
        <translation>Contextuel</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="68"/>
        <source>Your &amp;Favourites</source>
        <translation>Vos &amp;favoris</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="196"/>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="137"/>
        <source>Select the files to delete first.</source>
        <translation>Sélectionnez d’abord les fichiers à supprimer.</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="141"/>
        <source>Error during process.</source>
        <translation>Erreur pendant l’opération.</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="170"/>
        <source>Internal Error ....</source>
        <translation>Erreur interne…</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="176"/>
        <source>Type the command line of a program; Velmora starts it in the current directory. Quotes group words as in a shell; no shell is run.</source>
        <translation>Tapez la ligne de commande d’un programme ; Velmora le lance dans le dossier courant. Les guillemets regroupent des mots comme dans un shell ; aucun shell n’est lancé.</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="178"/>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="196"/>
        <source>Enter file to search</source>
        <translation>Entrez le fichier à rechercher</translation>
    </message>
    <message>
        <location filename="../ui/ContextMenu.cpp" line="204"/>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
</context>
<context>
    <name>DetailsPane</name>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="50"/>
        <location filename="../ui/DetailsPane.cpp" line="85"/>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="51"/>
        <source>This is no regular file, or it cannot be opened.</source>
        <translation>Ce n’est pas un fichier ordinaire, ou il ne peut pas être ouvert.</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="57"/>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="58"/>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="61"/>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="80"/>
        <source>Taken %1</source>
        <translation>Pris le %1</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="142"/>
        <source>Details of the current file</source>
        <translation>Détails du fichier courant</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="148"/>
        <source>Current file</source>
        <translation>Fichier courant</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="155"/>
        <source>Thumbnail</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="166"/>
        <source>Values of the metadata commands</source>
        <translation>Valeurs des commandes de métadonnées</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="168"/>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <location filename="../ui/DetailsPane.cpp" line="168"/>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
</context>
<context>
    <name>DialogFrame</name>
    <message>
        <location filename="../ui/DialogFrame.h" line="47"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../ui/DialogFrame.h" line="49"/>
        <source>Cancel your selection</source>
        <translation>Annuler votre choix</translation>
    </message>
    <message>
        <location filename="../ui/DialogFrame.h" line="51"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/DialogFrame.h" line="53"/>
        <source>Save settings</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>Favourites</name>
    <message>
        <location filename="../settings/Favourites.cpp" line="90"/>
        <source>Error - This drive is unavailable !</source>
        <translation>Erreur – Ce volume n’est pas disponible !</translation>
    </message>
    <message>
        <location filename="../settings/Favourites.cpp" line="92"/>
        <source>Error - This directory doesn&apos;t not exist any more !</source>
        <translation>Erreur – Ce dossier n’existe plus !</translation>
    </message>
</context>
<context>
    <name>FavouritesDialog</name>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="19"/>
        <source>Organize your favourites</source>
        <translation>Organiser vos favoris</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="34"/>
        <source>O&amp;pen</source>
        <translation>Ou&amp;vrir</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="35"/>
        <source>&amp;Delete</source>
        <translation>Supp&amp;rimer</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="36"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="37"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../ui/FavouritesDialog.cpp" line="78"/>
        <source>Choose an element please !</source>
        <translation>Choisissez un élément, s’il vous plaît !</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <location filename="../ui/FileListModel.cpp" line="107"/>
        <source>Keeps its name: %1</source>
        <translation>Garde son nom : %1</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="111"/>
        <source>%1 is taken: the file gets the next free name</source>
        <translation>%1 est déjà pris : le fichier reçoit le nom libre suivant</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="114"/>
        <source>Hidden: the new name begins with &quot;.&quot;</source>
        <translation>Caché : le nouveau nom commence par « . »</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="117"/>
        <source>Unchanged: the rules give the name it has</source>
        <translation>Inchangé : les règles donnent le nom qu’il porte déjà</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="194"/>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="223"/>
        <source>Typed by hand: the rules do not name this file until they change. An empty name gives the rules&apos; name back.</source>
        <translation>Tapé à la main : les règles ne nomment plus ce fichier tant qu’elles ne changent pas. Un nom vide rend le nom des règles.</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="252"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="254"/>
        <source>New name</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="256"/>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="258"/>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="263"/>
        <source>The name each selected file gets with the rules as they stand; F2 or a double click types one by hand</source>
        <translation>Le nom que chaque fichier sélectionné reçoit avec les règles actuelles ; F2 ou un double-clic permet d’en taper un à la main</translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="306"/>
        <source>%1 cannot be named &quot;%2&quot;: %3.</source>
        <translation>%1 ne peut pas s’appeler « %2 » : %3.</translation>
    </message>
    <message>
        <source>%1 is taken by %2: the file gets the next free name</source>
        <translation>%1 est pris par %2 : le fichier reçoit le nom libre suivant</translation>
    </message>
    <message>
        <source>Cut: with the whole values from the file the name would pass the %1 bytes a name may hold</source>
        <translation>Coupé : avec les valeurs entières tirées du fichier, le nom dépasserait les %1 octets permis pour un nom</translation>
    </message>
    <message>
        <source>Date taken</source>
        <translation>Date de prise de vue</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Inchangé</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Pris</translation>
    </message>
    <message>
        <source>Keeps its name</source>
        <translation>Garde son nom</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Refusé</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Caché</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Coupé</translation>
    </message>
    <message>
        <source>Typed by hand</source>
        <translation>Saisi à la main</translation>
    </message>
    <message>
        <source>Follows a companion</source>
        <translation>Suit un fichier compagnon</translation>
    </message>
    <message>
        <source>Not selected: follows %1</source>
        <translation>Non sélectionné : suit %1</translation>
    </message>
    <message>
        <source>Follows %1</source>
        <translation>Suit %1</translation>
    </message>
    <message>
        <source>The file system named it so (asked: %1)</source>
        <translation>Le système de fichiers l’a nommé ainsi (demandé : %1)</translation>
    </message>
</context>
<context>
    <name>FileProperties</name>
    <message>
        <location filename="../shell/FileProperties.cpp" line="47"/>
        <source> byte</source>
        <translation> octet</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="48"/>
        <source> bytes</source>
        <translation> octets</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="59"/>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="83"/>
        <location filename="../shell/FileProperties.cpp" line="107"/>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="88"/>
        <source>Link to %1</source>
        <translation>Lien vers %1</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="92"/>
        <source>Named pipe</source>
        <translation>Tube nommé</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="94"/>
        <source>Socket</source>
        <translation>Socket</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="96"/>
        <source>Device</source>
        <translation>Périphérique</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="106"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="108"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="109"/>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="110"/>
        <source>Permissions</source>
        <translation>Droits d’accès</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="111"/>
        <source>Owner</source>
        <translation>Propriétaire</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="112"/>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="113"/>
        <source>Created</source>
        <translation>Créé</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="114"/>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <location filename="../shell/FileProperties.cpp" line="115"/>
        <source>Accessed</source>
        <translation>Dernier accès</translation>
    </message>
</context>
<context>
    <name>FilePropertiesDialog</name>
    <message>
        <location filename="../ui/FilePropertiesDialog.cpp" line="14"/>
        <source>Properties of %1</source>
        <translation>Propriétés de %1</translation>
    </message>
    <message>
        <location filename="../ui/FilePropertiesDialog.cpp" line="25"/>
        <source>%1 :</source>
        <translation>%1 :</translation>
    </message>
</context>
<context>
    <name>FileTimesDialog</name>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="134"/>
        <source>File Date and Time</source>
        <translation>Date et heure des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="143"/>
        <source>Change file&apos;s date and time</source>
        <translation>Changer la date et l’heure des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="145"/>
        <source>Clic to modify files dates and time</source>
        <translation>Cliquez pour modifier la date et l’heure des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="159"/>
        <source>Date Created</source>
        <translation>Date de création</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="161"/>
        <source>Last Access</source>
        <translation>Dernier accès</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="162"/>
        <source>Last Modified</source>
        <translation>Dernière modification</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="169"/>
        <source>Keep</source>
        <translation>Garder</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="171"/>
        <source>Don&apos;t modify date and time</source>
        <translation>Ne pas modifier la date et l’heure</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="173"/>
        <source>Select</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="173"/>
        <source>Clic to select date</source>
        <translation>Cliquez pour choisir la date</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="174"/>
        <source>It will be the date</source>
        <translation>Ce sera la date</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="176"/>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="176"/>
        <source>Clic to select time</source>
        <translation>Cliquez pour choisir l’heure</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="178"/>
        <source>It will be the time</source>
        <translation>Ce sera l’heure</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="269"/>
        <source>The time chosen for &quot;%1&quot; (%2 %3) does not exist in your time zone: the clocks skip it that day. Choose another time.</source>
        <translation>L’heure choisie pour « %1 » (%2 %3) n’existe pas dans votre fuseau horaire : les horloges la sautent ce jour-là. Choisissez une autre heure.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <location filename="../ui/Help.cpp" line="69"/>
        <source>The help page of Velmora (velmora/help/index.html) is not installed.</source>
        <translation>La page d’aide de Velmora (velmora/help/index.html) n’est pas installée.</translation>
    </message>
    <message>
        <location filename="../ui/Help.cpp" line="75"/>
        <source>No web browser could open the help page: %1</source>
        <translation>Aucun navigateur web n’a pu ouvrir la page d’aide : %1</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="17"/>
        <source>History of runs</source>
        <translation>Historique des renommages</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="31"/>
        <source>Name now</source>
        <translation>Nom actuel</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="31"/>
        <source>Old name</source>
        <translation>Ancien nom</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="38"/>
        <source>&amp;Undo this run</source>
        <translation>&amp;Annuler ce renommage</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="40"/>
        <source>Give every file of this run that still bears its new name its old name back</source>
        <translation>Rendre son ancien nom à chaque fichier de ce renommage qui porte encore son nouveau nom</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="43"/>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="92"/>
        <source>No run has renamed a file yet.</source>
        <translation>Aucun renommage n’a encore été fait.</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="104"/>
        <source>%1, in %2</source>
        <translation>%1, dans %2</translation>
    </message>
    <message>
        <location filename="../ui/HistoryDialog.cpp" line="106"/>
        <source> (the run was interrupted: these are the files it had moved)</source>
        <translation> (le renommage a été interrompu : voici les fichiers qu’il avait déjà déplacés)</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (manquant)</translation>
    </message>
    <message>
        <source>No file bears this name now</source>
        <translation>Aucun fichier ne porte ce nom à présent</translation>
    </message>
    <message>
        <source> (undone by run %1)</source>
        <translation> (annulée par l’opération %1)</translation>
    </message>
    <message>
        <source> (undone)</source>
        <translation> (annulée)</translation>
    </message>
</context>
<context>
    <name>InformationDialog</name>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="53"/>
        <source>Infos</source>
        <translation>Informations</translation>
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
        <translation>Le programme a été installé le %1</translation>
    </message>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="32"/>
        <source>Last time you use Velmora was %1 at %2</source>
        <translation>Vous avez utilisé Velmora pour la dernière fois le %1 à %2</translation>
    </message>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="35"/>
        <source>You run the program %1 times</source>
        <translation>Vous avez lancé le programme %1 fois</translation>
    </message>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="38"/>
        <source>Last time, you rename %1 files in %2</source>
        <translation>La dernière fois, vous avez renommé %1 fichiers dans %2</translation>
    </message>
    <message>
        <location filename="../ui/InformationDialog.cpp" line="41"/>
        <source>Don&apos; forget to see my home page (%1) to have last version of Velmora or mail me at %2 to send me your comment sugestions or bug report.</source>
        <translation>N’oubliez pas de visiter ma page d’accueil (%1) pour obtenir la dernière version de Velmora, ou écrivez-moi à %2 pour m’envoyer vos commentaires, suggestions ou rapports de bogue.</translation>
    </message>
</context>
<context>
    <name>MetaCommands</name>
    <message>
        <source>no %1 in this file</source>
        <translation>aucune donnée « %1 » dans ce fichier</translation>
    </message>
    <message>
        <source>date taken</source>
        <translation>date de prise de vue</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>appareil photo</translation>
    </message>
    <message>
        <source>lens</source>
        <translation>objectif</translation>
    </message>
    <message>
        <source>picture size</source>
        <translation>taille de l’image</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>artiste</translation>
    </message>
    <message>
        <source>album artist</source>
        <translation>artiste de l’album</translation>
    </message>
    <message>
        <source>album</source>
        <translation>album</translation>
    </message>
    <message>
        <source>title</source>
        <translation>titre</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>genre</translation>
    </message>
    <message>
        <source>year</source>
        <translation>année</translation>
    </message>
    <message>
        <source>track number</source>
        <translation>numéro de piste</translation>
    </message>
    <message>
        <source>length</source>
        <translation>durée</translation>
    </message>
    <message>
        <source>author</source>
        <translation>auteur</translation>
    </message>
    <message>
        <source>position</source>
        <translation>position</translation>
    </message>
    <message>
        <source>town</source>
        <translation>ville</translation>
    </message>
    <message>
        <source>state</source>
        <translation>région</translation>
    </message>
    <message>
        <source>country</source>
        <translation>pays</translation>
    </message>
    <message>
        <source>page count</source>
        <translation>nombre de pages</translation>
    </message>
    <message>
        <source>%1 tag</source>
        <translation>balise %1</translation>
    </message>
    <message>
        <source>no date in the name</source>
        <translation>pas de date dans le nom</translation>
    </message>
    <message>
        <source>date from the name</source>
        <translation>date tirée du nom</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>date of last change</source>
        <translation>date de dernière modification</translation>
    </message>
</context>
<context>
    <name>OptionChecks</name>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="92"/>
        <source>The %1 and the %2 are the same file &quot;%3&quot;.</source>
        <translation>Le %1 et le %2 sont le même fichier « %3 ».</translation>
    </message>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="107"/>
        <source>The program to launch %1</source>
        <translation>Le programme à lancer %1</translation>
    </message>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="111"/>
        <source>%1 has a quote that is not closed: %2</source>
        <translation>%1 contient un guillemet non fermé : %2</translation>
    </message>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="114"/>
        <source>%1 names no program: %2</source>
        <translation>%1 ne désigne aucun programme : %2</translation>
    </message>
    <message>
        <location filename="../settings/OptionChecks.cpp" line="161"/>
        <source>%1 cannot be found: there is no program &quot;%2&quot; on PATH.</source>
        <translation>%1 est introuvable : il n’y a aucun programme « %2 » dans le PATH.</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="78"/>
        <location filename="../ui/OptionsDialog.cpp" line="345"/>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="83"/>
        <location filename="../ui/OptionsDialog.cpp" line="85"/>
        <source>Save windows position when ending</source>
        <translation>Enregistrer la position de la fenêtre en quittant</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="86"/>
        <source>Program will position itself at the last position when you exit the program last time</source>
        <translation>Le programme reprendra la position qu’il avait quand vous l’avez quitté la dernière fois</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="88"/>
        <source>Centre windows on screen</source>
        <translation>Centrer la fenêtre à l’écran</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="89"/>
        <source>Program will center itself in your screen</source>
        <translation>Le programme se centrera sur votre écran</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="95"/>
        <source>Others </source>
        <translation>Autres </translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="96"/>
        <source>Create an undo file</source>
        <translation>Créer un fichier d’annulation</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="98"/>
        <source>Create a log file</source>
        <translation>Créer un journal</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="101"/>
        <source>Rename files</source>
        <translation>Renommer les fichiers</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="101"/>
        <source>Files will be renamed</source>
        <translation>Les fichiers seront renommés</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="103"/>
        <source>Copy files</source>
        <translation>Copier les fichiers</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="103"/>
        <source>Files will be copied</source>
        <translation>Les fichiers seront copiés</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="112"/>
        <source>Runs kept in the &amp;history</source>
        <translation>Exécutions gardées dans l’&amp;historique</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="116"/>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="117"/>
        <source>How many of the last runs the history keeps, to look at and undo them; the oldest go first. None: runs are not recorded.</source>
        <translation>Combien des dernières exécutions l’historique garde, pour les consulter et les annuler ; les plus anciennes partent en premier. Aucune : les exécutions ne sont pas enregistrées.</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="129"/>
        <source>Create a shell script instead of renaming files</source>
        <translation>Créer un script shell au lieu de renommer les fichiers</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="131"/>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="132"/>
        <source>It&apos;s a shell script, so, don&apos;t forget to add .sh at the end of the name</source>
        <translation>C’est un script shell, n’oubliez donc pas d’ajouter .sh à la fin du nom</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="133"/>
        <source>This is a shell script. Don&apos;t forget to add .sh</source>
        <translation>C’est un script shell. N’oubliez pas d’ajouter .sh</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="140"/>
        <source>Files to include </source>
        <translation>Fichiers à inclure </translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="142"/>
        <source>Hidden</source>
        <translation>Caché</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="143"/>
        <source>Hidden files will be (or not) inclued in list containing files</source>
        <translation>Les fichiers cachés seront (ou non) inclus dans la liste des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="145"/>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="146"/>
        <source>Systems files will be (or not) inclued in list containing files</source>
        <translation>Les fichiers système seront (ou non) inclus dans la liste des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="148"/>
        <source>Read Only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="149"/>
        <source>Rad Only files will be (or not) inclued in list containing files</source>
        <translation>Les fichiers en lecture seule seront (ou non) inclus dans la liste des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="157"/>
        <source>Launch</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="158"/>
        <source>Clic to select a program</source>
        <translation>Cliquez pour choisir un programme</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="159"/>
        <source>Before each file</source>
        <translation>Avant chaque fichier</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="160"/>
        <location filename="../ui/OptionsDialog.cpp" line="165"/>
        <location filename="../ui/OptionsDialog.cpp" line="170"/>
        <source>select</source>
        <translation>choisir</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="162"/>
        <source>Enter a program to launch before  each file is renamed, include %1 to have file&apos;s name as parameter for program</source>
        <translation>Entrez un programme à lancer avant de renommer chaque fichier ; mettez %1 pour lui passer le nom du fichier en paramètre</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="164"/>
        <source>After each file</source>
        <translation>Après chaque fichier</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="167"/>
        <source>Enter a program to launch after each file is renamed, include %1 to have file&apos;s name as parameter for program</source>
        <translation>Entrez un programme à lancer après avoir renommé chaque fichier ; mettez %1 pour lui passer le nom du fichier en paramètre</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="169"/>
        <source>At the end</source>
        <translation>À la fin</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="172"/>
        <source>Enter a program to launch when process is finished, include %1 to have file&apos;s name as parameter for program </source>
        <translation>Entrez un programme à lancer à la fin du traitement ; mettez %1 pour lui passer le nom du fichier en paramètre </translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="187"/>
        <source>Names other systems accept</source>
        <translation>Noms acceptés par d’autres systèmes</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="189"/>
        <source>POSIX</source>
        <translation>POSIX</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="190"/>
        <source>Only A-Z, a-z, 0-9, &quot;.&quot;, &quot;_&quot; and &quot;-&quot;: every other character becomes &quot;_&quot;</source>
        <translation>Seulement A-Z, a-z, 0-9, « . », « _ » et « - » : tout autre caractère devient « _ »</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="193"/>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="194"/>
        <source>No &lt; &gt; : &quot; \ | ? * or control characters, no final dot or space, no device name such as AUX, at most 255 characters; letter case ignored when names are compared</source>
        <translation>Pas de &lt; &gt; : &quot; \ | ? * ni de caractères de contrôle, pas de point ni d’espace final, pas de nom de périphérique comme AUX, au plus 255 caractères ; la casse est ignorée quand les noms sont comparés</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="198"/>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="199"/>
        <source>Letters transliterated to ASCII (Ærøskøbing gives AEroskobing), the rest removed</source>
        <translation>Lettres translittérées en ASCII (Ærøskøbing donne AEroskobing), le reste supprimé</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="207"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="207"/>
        <source>Cancel your selection</source>
        <translation>Annuler votre choix</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="209"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="209"/>
        <source>Save settings for ALL sessions</source>
        <translation>Enregistrer les paramètres pour TOUTES les sessions</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="288"/>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="328"/>
        <source>undo file</source>
        <translation>fichier d’annulation</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="329"/>
        <source>batch file</source>
        <translation>script shell</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="330"/>
        <source>log file</source>
        <translation>journal</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="341"/>
        <source>before each file</source>
        <translation>avant chaque fichier</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="342"/>
        <source>after each file</source>
        <translation>après chaque fichier</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="343"/>
        <source>at the end</source>
        <translation>à la fin</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>The list shows the files of the folders below too, each with its path; links to folders are not followed</source>
        <translation>La liste montre aussi les fichiers des dossiers en dessous, chacun avec son chemin ; les liens vers des dossiers ne sont pas suivis</translation>
    </message>
    <message>
        <source>All levels</source>
        <translation>Tous les niveaux</translation>
    </message>
    <message>
        <source> levels</source>
        <translation> niveaux</translation>
    </message>
    <message>
        <source>How many folders down the list goes</source>
        <translation>Jusqu’à combien de dossiers en dessous la liste descend</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>The list shows folders too, to rename them; a folder is renamed after the files it holds</source>
        <translation>La liste montre aussi les dossiers, pour les renommer ; un dossier est renommé après les fichiers qu’il contient</translation>
    </message>
    <message>
        <source>Restart the counter in each folder</source>
        <translation>Recommencer le compteur dans chaque dossier</translation>
    </message>
    <message>
        <source>Each folder's files count from the counter's begin value</source>
        <translation>Les fichiers de chaque dossier comptent depuis la valeur de départ du compteur</translation>
    </message>
    <message>
        <source>Companion files follow</source>
        <translation>Les fichiers compagnons suivent</translation>
    </message>
    <message>
        <source>Files whose names differ only in their extension (IMG_0001.CR2, IMG_0001.JPG, IMG_0001.xmp) and sidecars named after one of them (IMG_0001.CR2.xmp) take the new name of the first selected one, with their own extensions, even when they are not selected; the counters count them once</source>
        <translation>Les fichiers dont les noms ne diffèrent que par l’extension (IMG_0001.CR2, IMG_0001.JPG, IMG_0001.xmp) et les fichiers annexes nommés d’après l’un d’eux (IMG_0001.CR2.xmp) prennent le nouveau nom du premier sélectionné, avec leurs propres extensions, même s’ils ne sont pas sélectionnés ; les compteurs les comptent une fois</translation>
    </message>
</context>
<context>
    <name>PreviewDialog</name>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="110"/>
        <location filename="../ui/PreviewDialog.cpp" line="129"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="131"/>
        <source>The name each selected file would get; Ctrl+C copies the selected lines</source>
        <translation>Le nom que recevrait chaque fichier sélectionné ; Ctrl+C copie les lignes sélectionnées</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="133"/>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="141"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>This folder is on a %1 file system: names are made valid for it</source>
        <translation>Ce dossier est sur un système de fichiers %1 : les noms sont rendus valides pour lui</translation>
    </message>
</context>
<context>
    <name>PreviewTableModel</name>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="26"/>
        <source>kept: %1</source>
        <translation>gardé : %1</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="29"/>
        <source>unchanged</source>
        <translation>inchangé</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="31"/>
        <source>%1 is taken</source>
        <translation>%1 est déjà pris</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="33"/>
        <source>hidden: begins with &quot;.&quot;</source>
        <translation>caché : commence par « . »</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="95"/>
        <source>Old name</source>
        <translation>Ancien nom</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="97"/>
        <source>New name</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <location filename="../ui/PreviewDialog.cpp" line="99"/>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>%1 is taken by %2</source>
        <translation>%1 est pris par %2</translation>
    </message>
    <message>
        <source>the file system named it so (asked: %1)</source>
        <translation>nommé ainsi par le système de fichiers (demandé : %1)</translation>
    </message>
    <message>
        <source>cut to %1 bytes</source>
        <translation>coupé à %1 octets</translation>
    </message>
</context>
<context>
    <name>RenameRules</name>
    <message>
        <location filename="../naming/ContentNames.cpp" line="39"/>
        <source>Error, unable to rename file </source>
        <translation>Erreur, impossible de renommer le fichier </translation>
    </message>
    <message>
        <location filename="../naming/Counter.cpp" line="52"/>
        <source>Counter for %1 would leave the range -32768 to 32767 at file %2, the run stops.</source>
        <translation>Le compteur de %1 sortirait de l’intervalle -32768 à 32767 au fichier %2 : le renommage s’arrête.</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="131"/>
        <source>Error, expression is empty !</source>
        <translation>Erreur, l’expression est vide !</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="137"/>
        <source>Error, number of &apos;&gt;&apos; is different from number of &apos;&lt;&apos;</source>
        <translation>Erreur, le nombre de « &gt; » diffère du nombre de « &lt; »</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="141"/>
        <source>Error, number of &apos;&lt;&apos; is different from number of &apos;&gt;&apos;</source>
        <translation>Erreur, le nombre de « &lt; » diffère du nombre de « &gt; »</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="147"/>
        <source>Error, your expression is too long</source>
        <translation>Erreur, votre expression est trop longue</translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="170"/>
        <source>Error, </source>
        <translation>Erreur, </translation>
    </message>
    <message>
        <location filename="../naming/Expression.cpp" line="171"/>
        <source> is not a valid command !</source>
        <translation> n’est pas une commande valide !</translation>
    </message>
    <message>
        <location filename="../naming/Numbers.cpp" line="66"/>
        <source>The number in &quot;%1&quot; must lie between -32768 and 32767, change it.</source>
        <translation>Le nombre de « %1 » doit être compris entre -32768 et 32767, modifiez-le.</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="25"/>
        <location filename="../naming/RenameRules.cpp" line="66"/>
        <source>Upper Case</source>
        <translation>Majuscules</translation>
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
        <translation>Minuscules</translation>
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
        <translation>Inverser la casse</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="30"/>
        <source>File1.exe =&gt; fILE1.exe</source>
        <translation>File1.exe =&gt; fILE1.exe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="31"/>
        <source>Keep prefix</source>
        <translation>Garder le préfixe</translation>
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
        <translation>Majuscule en tête de mot</translation>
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
        <translation>Inverser les lettres</translation>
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
        <translation>Remplacer par la date du système</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="39"/>
        <source>File1.exe =&gt; 19980515.exe (Year/Month/Day)</source>
        <translation>File1.exe =&gt; 19980515.exe (année/mois/jour)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="40"/>
        <location filename="../naming/RenameRules.cpp" line="81"/>
        <source>Replace with system time</source>
        <translation>Remplacer par l’heure du système</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="42"/>
        <source>File1.exe =&gt; 160258.exe (Hour/Min/Sec)</source>
        <translation>File1.exe =&gt; 160258.exe (heure/min/s)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="43"/>
        <location filename="../naming/RenameRules.cpp" line="84"/>
        <source>Replace with date + time</source>
        <translation>Remplacer par la date et l’heure</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="44"/>
        <source>File1.exe =&gt; 19980515160258.exe (Year/Month/Day/Hour/Min/Sec)</source>
        <translation>File1.exe =&gt; 19980515160258.exe (année/mois/jour/heure/min/s)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="46"/>
        <source>Modify prefix</source>
        <translation>Modifier le préfixe</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="47"/>
        <location filename="../naming/RenameRules.cpp" line="88"/>
        <source>File1.exe =&gt; change with your options</source>
        <translation>File1.exe =&gt; change selon vos options</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="48"/>
        <source>Replace with file&apos;s content</source>
        <translation>Remplacer par le contenu du fichier</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="49"/>
        <source>about.txt =&gt; Velmora is a freeware.txt (take file&apos;s content to make name)</source>
        <translation>about.txt =&gt; Velmora is a freeware.txt (le contenu du fichier donne le nom)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="54"/>
        <source>Special truetypes, search internal name</source>
        <translation>Polices TrueType : nom interne</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="56"/>
        <source>times.ttf =&gt; Times New Roman - Regular.ttf</source>
        <translation>times.ttf =&gt; Times New Roman - Regular.ttf</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="57"/>
        <source>Free form</source>
        <translation>Forme libre</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="58"/>
        <source>Type yourself commands to rename files exactly as you want</source>
        <translation>Tapez vous-même des commandes pour renommer les fichiers exactement comme vous le voulez</translation>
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
        <translation>Garder l’extension</translation>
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
        <translation>File1.exe =&gt; File1.19980515.exe (année/mois/jour)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="83"/>
        <source>File1.exe =&gt; File1.160258 (Hour/Min/Sec)</source>
        <translation>File1.exe =&gt; File1.160258 (heure/min/s)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="85"/>
        <source>File1.exe =&gt; File1.19980515160258 (Year/Month/Day/Hour/Min/Sec)</source>
        <translation>File1.exe =&gt; File1.19980515160258 (année/mois/jour/heure/min/s)</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="87"/>
        <source>Modify extension</source>
        <translation>Modifier l’extension</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="89"/>
        <source>Delete extension</source>
        <translation>Supprimer l’extension</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="90"/>
        <source>File1.exe =&gt; File1</source>
        <translation>File1.exe =&gt; File1</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="215"/>
        <source>Step for counter is invalid, change it.</source>
        <translation>Le pas du compteur n’est pas valide, modifiez-le.</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="216"/>
        <source>number of digits for counter is invalid, change it.</source>
        <translation>le nombre de chiffres du compteur n’est pas valide, modifiez-le.</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="228"/>
        <source>Internal Error 1, please contact me !</source>
        <translation>Erreur interne 1, contactez-moi s’il vous plaît !</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="230"/>
        <source>Numbers of characters to take from file is not valid. Change it !</source>
        <translation>Le nombre de caractères à prendre dans le fichier n’est pas valide. Modifiez-le !</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="240"/>
        <source>Counter for prefix will not have enought digits to rename all files. Change counter digits</source>
        <translation>Le compteur du préfixe n’aura pas assez de chiffres pour renommer tous les fichiers. Modifiez le nombre de chiffres</translation>
    </message>
    <message>
        <location filename="../naming/RenameRules.cpp" line="248"/>
        <source>Counter for extension will not have enought digits to rename all files. Change counter digits</source>
        <translation>Le compteur de l’extension n’aura pas assez de chiffres pour renommer tous les fichiers. Modifiez le nombre de chiffres</translation>
    </message>
    <message>
        <location filename="../naming/Substitution.cpp" line="122"/>
        <source>The pattern &quot;%1&quot; is not valid: %2 (at offset %3).</source>
        <translation>Le motif « %1 » n’est pas valide : %2 (à la position %3).</translation>
    </message>
    <message>
        <location filename="../naming/Substitution.cpp" line="134"/>
        <source>The replacement &quot;%1&quot; refers to group \%2, but the pattern &quot;%3&quot; has %4.</source>
        <translation>Le remplacement « %1 » renvoie au groupe \%2, mais le motif « %3 » a %4.</translation>
    </message>
    <message>
        <location filename="../naming/Substitution.cpp" line="140"/>
        <source>no group</source>
        <translation>aucun groupe</translation>
    </message>
    <message>
        <source>Error, %1: %2 !</source>
        <translation>Erreur, %1 : %2 !</translation>
    </message>
    <message>
        <source>unknown format letter &quot;%1&quot; (text goes between single quotes)</source>
        <translation>lettre de format « %1 » inconnue (le texte va entre apostrophes)</translation>
    </message>
    <message>
        <source>takes no argument</source>
        <translation>ne prend pas d’argument</translation>
    </message>
    <message>
        <source>the format is empty</source>
        <translation>le format est vide</translation>
    </message>
    <message>
        <source>the argument after &quot;:&quot; is empty</source>
        <translation>l’argument après « : » est vide</translation>
    </message>
    <message>
        <source>the argument holds a space</source>
        <translation>l’argument contient une espace</translation>
    </message>
    <message>
        <source>the argument holds &quot;%1&quot;</source>
        <translation>l’argument contient « %1 »</translation>
    </message>
    <message>
        <source>needs a key, as in &lt;meta:Exif.Photo.FNumber&gt;</source>
        <translation>demande une clé, comme dans &lt;meta:Exif.Photo.FNumber&gt;</translation>
    </message>
    <message>
        <source>needs a tag name, as in &lt;tag:COMPOSER&gt;</source>
        <translation>demande un nom de balise, comme dans &lt;tag:COMPOSER&gt;</translation>
    </message>
    <message>
        <source>the number of digits must be 1 to 10</source>
        <translation>le nombre de chiffres doit aller de 1 à 10</translation>
    </message>
    <message>
        <source>the number of digits must be 1 to %1</source>
        <translation>le nombre de chiffres doit aller de 1 à %1</translation>
    </message>
    <message>
        <source>Exiv2 knows no key %1</source>
        <translation>Exiv2 ne connaît pas de clé %1</translation>
    </message>
    <message>
        <source>the number of levels must be 1 to 99</source>
        <translation>le nombre de niveaux doit être entre 1 et 99</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>A JavaScript function newName(file) gives each file its name</source>
        <translation>Une fonction JavaScript newName(file) donne à chaque fichier son nom</translation>
    </message>
    <message>
        <source>no script to run</source>
        <translation>aucun script à exécuter</translation>
    </message>
</context>
<context>
    <name>RuleEditor</name>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="18"/>
        <source>Note : Maximum authorized is 100 characters. Programm will stop if it find ascii codes 13 or 10 (new line). Take care, this option for renaming files is the slower option. It can take a while to be completed. Program will stop if file&apos;s content is empty and will clean text if necessary (remove unavailable characters)</source>
        <translation>Remarque : 100 caractères au maximum. Le programme s’arrête s’il rencontre les codes ASCII 13 ou 10 (fin de ligne). Attention, c’est la façon de renommer la plus lente : elle peut prendre du temps. Le programme s’arrête si le contenu du fichier est vide et nettoie le texte si nécessaire (il retire les caractères interdits)</translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="107"/>
        <source>Maximum of characters to take from file</source>
        <translation>Nombre maximal de caractères pris dans le fichier</translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="129"/>
        <source>Sample </source>
        <translation>Exemple </translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="136"/>
        <source>Sample of what prefix will be</source>
        <translation>Exemple de ce que sera le préfixe</translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="138"/>
        <source>Sample of what extension will be</source>
        <translation>Exemple de ce que sera l’extension</translation>
    </message>
    <message>
        <source>function newName(file) returns the new name:</source>
        <translation>function newName(file) renvoie le nouveau nom :</translation>
    </message>
    <message>
        <source>file.name, file.prefix, file.extension, file.index (from 0), file.count, file.folder, file.size, file.modified (a Date) and file.meta("taken"); return undefined to keep the name</source>
        <translation>file.name, file.prefix, file.extension, file.index (depuis 0), file.count, file.folder, file.size, file.modified (une Date) et file.meta("taken") ; renvoyer undefined garde le nom</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>&amp;Charger...</translation>
    </message>
    <message>
        <source>Load a script from a file (UTF-8, at most 1 MB)</source>
        <translation>Charger un script depuis un fichier (UTF-8, 1 Mo au plus)</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
</context>
<context>
    <name>RunEngine</name>
    <message>
        <location filename="../run/RunEngine.cpp" line="153"/>
        <source>You must select files before renaming them !</source>
        <translation>Vous devez sélectionner des fichiers avant de les renommer !</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="236"/>
        <source>the new name is empty</source>
        <translation>le nouveau nom est vide</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="238"/>
        <source>the new name &quot;%1&quot; is not a file name</source>
        <translation>le nouveau nom « %1 » n’est pas un nom de fichier</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="241"/>
        <source>the new name contains &quot;/&quot;</source>
        <translation>le nouveau nom contient « / »</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="243"/>
        <source>the new name contains a NUL character</source>
        <translation>le nouveau nom contient un caractère NUL</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="245"/>
        <source>the new name is %1 bytes long, more than %2</source>
        <translation>le nouveau nom fait %1 octets, plus que %2</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="274"/>
        <source>The list of new names does not match the files.</source>
        <translation>La liste des nouveaux noms ne correspond pas aux fichiers.</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="694"/>
        <source>
The run stops before &quot;%1&quot;.</source>
        <translation>
Le renommage s’arrête avant « %1 ».</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="857"/>
        <source>the operation failed</source>
        <translation>l’opération a échoué</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="915"/>
        <source>; it stays under the name &quot;%1&quot;</source>
        <translation> ; il reste sous le nom « %1 »</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="935"/>
        <source>The program of the hook &quot;%1&quot; (%2) could not be started: %3</source>
        <translation>Le programme « %1 » (%2) n’a pas pu être lancé : %3</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="967"/>
        <source>These files did not get their new times or attributes:</source>
        <translation>Ces fichiers n’ont pas reçu leurs nouvelles dates ou leurs nouveaux attributs :</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="973"/>
        <source>These files would keep their names:</source>
        <translation>Ces fichiers garderaient leur nom :</translation>
    </message>
    <message>
        <location filename="../run/RunEngine.cpp" line="975"/>
        <source>These files kept their names:</source>
        <translation>Ces fichiers ont gardé leur nom :</translation>
    </message>
    <message>
        <location filename="../run/RunSession.cpp" line="140"/>
        <source>%1 keeps its name: %2.</source>
        <translation>%1 garde son nom : %2.</translation>
    </message>
    <message>
        <source>The file system gave these files other names than asked (the undo gives them their old names back):</source>
        <translation>Le système de fichiers a donné à ces fichiers d’autres noms que ceux demandés (l’annulation leur rend leurs anciens noms) :</translation>
    </message>
    <message>
        <source>The script cannot run: %1.</source>
        <translation>Le script ne peut pas s’exécuter : %1.</translation>
    </message>
    <message>
        <source>not a path below the directory</source>
        <translation>pas un chemin sous le répertoire</translation>
    </message>
    <message>
        <source>"%1" is taken</source>
        <translation>« %1 » est pris</translation>
    </message>
    <message>
        <source>the group keeps its names: %1</source>
        <translation>le groupe garde ses noms : %1</translation>
    </message>
</context>
<context>
    <name>ShellExecute</name>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="28"/>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="30"/>
        <source>Path not found</source>
        <translation>Chemin introuvable</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="34"/>
        <source>Out of Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="38"/>
        <source>Sharing violation</source>
        <translation>Violation de partage</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="40"/>
        <source>Association incomplete</source>
        <translation>Association incomplète</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="42"/>
        <source>DEE time out</source>
        <translation>Délai DDE dépassé</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="46"/>
        <source>DDE Busy error</source>
        <translation>Erreur DDE occupé</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="48"/>
        <source>No association for this file</source>
        <translation>Aucune application associée à ce fichier</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="50"/>
        <source>Unknown Error!, Please try again...</source>
        <translation>Erreur inconnue ! Veuillez réessayer…</translation>
    </message>
    <message>
        <location filename="../shell/ShellExecute.cpp" line="512"/>
        <source>The command line has a quote that is not closed.</source>
        <translation>La ligne de commande contient un guillemet non fermé.</translation>
    </message>
</context>
<context>
    <name>SideEditor</name>
    <message>
        <location filename="../ui/SideEditor.cpp" line="89"/>
        <source>Prefix </source>
        <translation>Préfixe </translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="91"/>
        <source>Scroll to select action to perform on prefix</source>
        <translation>Choisissez l’action à appliquer au préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="101"/>
        <source>Counter will be added to the left of prefix</source>
        <translation>Le compteur sera ajouté à gauche du préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="102"/>
        <source>Counter will be added to the right of prefix</source>
        <translation>Le compteur sera ajouté à droite du préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="103"/>
        <location filename="../ui/SideEditor.cpp" line="155"/>
        <source>Counter will replace file&apos;s prefixe</source>
        <translation>Le compteur remplacera le préfixe du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="105"/>
        <source>File&apos;s size will be added to the left</source>
        <translation>La taille du fichier sera ajoutée à gauche</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="106"/>
        <source>File&apos;s size will be added to the right</source>
        <translation>La taille du fichier sera ajoutée à droite</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="107"/>
        <source>File&apos;s size will replace prefix</source>
        <translation>La taille du fichier remplacera le préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="109"/>
        <source>File&apos;s date will be added to the left</source>
        <translation>La date du fichier sera ajoutée à gauche</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="110"/>
        <source>File&apos;s date will be added to the right</source>
        <translation>La date du fichier sera ajoutée à droite</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="111"/>
        <source>File&apos;s date will replace prefix</source>
        <translation>La date du fichier remplacera le préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="114"/>
        <source>File&apos;s time will be added to the left</source>
        <translation>L’heure du fichier sera ajoutée à gauche</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="115"/>
        <source>File&apos;s time will be added to the right</source>
        <translation>L’heure du fichier sera ajoutée à droite</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="116"/>
        <source>File&apos;s time will replace prefix</source>
        <translation>L’heure du fichier remplacera le préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="118"/>
        <source>Click to replace or not file&apos;s prefix with a text</source>
        <translation>Cliquez pour remplacer ou non le préfixe du fichier par un texte</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="119"/>
        <source>Click to add or remore a text to the prefix</source>
        <translation>Cliquez pour ajouter ou retirer un texte au préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="121"/>
        <source>Curent prefix will be replace with this text</source>
        <translation>Le préfixe actuel sera remplacé par ce texte</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="123"/>
        <source>Add a text to the prefix</source>
        <translation>Ajouter un texte au préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="126"/>
        <source>Text will be added to the left of prefix</source>
        <translation>Le texte sera ajouté à gauche du préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="127"/>
        <source>Text will be added at the end of prefix</source>
        <translation>Le texte sera ajouté à la fin du préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="128"/>
        <source>Replace prefix</source>
        <translation>Remplacer le préfixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="141"/>
        <source>Extension </source>
        <translation>Extension </translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="143"/>
        <source>Scroll to select action to perform on extension</source>
        <translation>Choisissez l’action à appliquer à l’extension</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="153"/>
        <source>Counter will be added to the left of extension</source>
        <translation>Le compteur sera ajouté à gauche de l’extension</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="154"/>
        <source>Counter will be added to the right of extension</source>
        <translation>Le compteur sera ajouté à droite de l’extension</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="158"/>
        <source>Click to add file&apos;s size to the left</source>
        <translation>Cliquez pour ajouter la taille du fichier à gauche</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="159"/>
        <source>Click to add file&apos;s size to the right</source>
        <translation>Cliquez pour ajouter la taille du fichier à droite</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="160"/>
        <source>Click to replace file&apos;s extension with file&apos;s size</source>
        <translation>Cliquez pour remplacer l’extension par la taille du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="163"/>
        <source>Clic to add file&apos;s date to the left</source>
        <translation>Cliquez pour ajouter la date du fichier à gauche</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="164"/>
        <source>Clic to add file&apos;s date to the right</source>
        <translation>Cliquez pour ajouter la date du fichier à droite</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="165"/>
        <source>Click to replace file&apos;s extension with file&apos;s date</source>
        <translation>Cliquez pour remplacer l’extension par la date du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="168"/>
        <source>File&apos;s time will be added to to the left</source>
        <translation>L’heure du fichier sera ajoutée à gauche</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="169"/>
        <source>File&apos;s time will be added to to the right</source>
        <translation>L’heure du fichier sera ajoutée à droite</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="170"/>
        <source>Click to replace extension will file&apos;s time</source>
        <translation>Cliquez pour remplacer l’extension par l’heure du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="172"/>
        <source>Click to replace or not file&apos;s extension with a text</source>
        <translation>Cliquez pour remplacer ou non l’extension du fichier par un texte</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="173"/>
        <source>Click to add or remore a text to the extension</source>
        <translation>Cliquez pour ajouter ou retirer un texte à l’extension</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="175"/>
        <source>Curent extension will be replace with this text</source>
        <translation>L’extension actuelle sera remplacée par ce texte</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="177"/>
        <source>Add a text to the extension</source>
        <translation>Ajouter un texte à l’extension</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="180"/>
        <source>Text will be added to the left of extension</source>
        <translation>Le texte sera ajouté à gauche de l’extension</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="181"/>
        <source>Text will be added at the end of extension</source>
        <translation>Le texte sera ajouté à la fin de l’extension</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="182"/>
        <source>Replace extension</source>
        <translation>Remplacer l’extension</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="264"/>
        <source>Add to the left</source>
        <translation>Ajouter à gauche</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="266"/>
        <source>Add to the right</source>
        <translation>Ajouter à droite</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="359"/>
        <source>Counter</source>
        <translation>Compteur</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="359"/>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="360"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="360"/>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="360"/>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="362"/>
        <location filename="../ui/SideEditor.cpp" line="378"/>
        <source>Click to add a counter</source>
        <translation>Cliquez pour ajouter un compteur</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="362"/>
        <location filename="../ui/SideEditor.cpp" line="412"/>
        <source>Click to add file&apos;s size</source>
        <translation>Cliquez pour ajouter la taille du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="363"/>
        <location filename="../ui/SideEditor.cpp" line="412"/>
        <source>Click to add file&apos;s date</source>
        <translation>Cliquez pour ajouter la date du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="363"/>
        <location filename="../ui/SideEditor.cpp" line="413"/>
        <source>Click to add file&apos;s time</source>
        <translation>Cliquez pour ajouter l’heure du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="364"/>
        <source>Click to act on text</source>
        <translation>Cliquez pour agir sur le texte</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="378"/>
        <source>Add a counter</source>
        <translation>Ajouter un compteur</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="379"/>
        <source>Begin value</source>
        <translation>Valeur de départ</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="379"/>
        <source>Step</source>
        <translation>Pas</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="379"/>
        <source>Digits</source>
        <translation>Chiffres</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="382"/>
        <source>Enter begin&apos;s value</source>
        <translation>Entrez la valeur de départ</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="383"/>
        <source>Enter increment value (1 for example)</source>
        <translation>Entrez l’incrément (1 par exemple)</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="384"/>
        <source>Enter number of digits for the counter</source>
        <translation>Entrez le nombre de chiffres du compteur</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="391"/>
        <source>Decimal</source>
        <translation>Décimal</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="391"/>
        <source>Hexadecimal</source>
        <translation>Hexadécimal</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="391"/>
        <source>Octal</source>
        <translation>Octal</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="392"/>
        <source>Choose file&apos;s counter representation (Dec/Hex/Oct)</source>
        <translation>Choisissez la base du compteur (déc./hex./oct.)</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="410"/>
        <source>Add file&apos;s size</source>
        <translation>Ajouter la taille du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="410"/>
        <source>Add file&apos;s date</source>
        <translation>Ajouter la date du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="411"/>
        <source>Add file&apos;s time</source>
        <translation>Ajouter l’heure du fichier</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="431"/>
        <source>Replace with a fixed text</source>
        <translation>Remplacer par un texte fixe</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="434"/>
        <source>Add text</source>
        <translation>Ajouter un texte</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="441"/>
        <source>Begin</source>
        <translation>Début</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="442"/>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="464"/>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="465"/>
        <source>Enter search text</source>
        <translation>Entrez le texte à rechercher</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="466"/>
        <source>and delete</source>
        <translation>et supprimer</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="467"/>
        <source>Search a text and delete it</source>
        <translation>Rechercher un texte et le supprimer</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="468"/>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="469"/>
        <source>Enter replacement text</source>
        <translation>Entrez le texte de remplacement</translation>
    </message>
    <message>
        <location filename="../ui/SideEditor.cpp" line="472"/>
        <source>Advance search</source>
        <translation>Recherche avancée</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <location filename="../ui/StatusBar.cpp" line="29"/>
        <source>Informations from program</source>
        <translation>Informations du programme</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="30"/>
        <source>Curently traited file</source>
        <translation>Fichier en cours de traitement</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="31"/>
        <source>Number of files in directory</source>
        <translation>Nombre de fichiers dans le dossier</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="32"/>
        <source>Number of files you have selected</source>
        <translation>Nombre de fichiers sélectionnés</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="33"/>
        <source>system&apos;s date</source>
        <translation>date du système</translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="34"/>
        <source>system&apos;s time</source>
        <translation>heure du système</translation>
    </message>
</context>
<context>
    <name>TimeDialog</name>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="47"/>
        <source>Select time</source>
        <translation>Choisir l’heure</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="49"/>
        <source>Select hour</source>
        <translation>Choisir l’heure</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="50"/>
        <source>Select minutes</source>
        <translation>Choisir les minutes</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="51"/>
        <source>Select seconds</source>
        <translation>Choisir les secondes</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="53"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="55"/>
        <source>Save settings</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="57"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="59"/>
        <source>Cancel your selection</source>
        <translation>Annuler votre choix</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="85"/>
        <source>Invalid hours</source>
        <translation>Heures non valides</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="90"/>
        <source>Invalid minutes</source>
        <translation>Minutes non valides</translation>
    </message>
    <message>
        <location filename="../ui/TimeDialog.cpp" line="95"/>
        <source>Invalid secondes</source>
        <translation>Secondes non valides</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <location filename="../run/Undo.cpp" line="75"/>
        <source>the file is missing</source>
        <translation>le fichier est absent</translation>
    </message>
    <message>
        <location filename="../run/Undo.cpp" line="88"/>
        <source>the old name is taken</source>
        <translation>l’ancien nom est déjà pris</translation>
    </message>
    <message>
        <location filename="../run/Undo.cpp" line="123"/>
        <source>These files could not get their old names back:</source>
        <translation>Ces fichiers n’ont pas pu retrouver leur ancien nom :</translation>
    </message>
</context>
<context>
    <name>WidgetPrompt</name>
    <message>
        <location filename="../ui/WidgetPrompt.cpp" line="94"/>
        <source>S&amp;top</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <location filename="../ui/WidgetPrompt.cpp" line="97"/>
        <source>Rename no more files</source>
        <translation>Ne plus renommer de fichiers</translation>
    </message>
    <message>
        <location filename="../ui/WidgetPrompt.cpp" line="99"/>
        <source>Keep this file&apos;s name</source>
        <translation>Garder le nom de ce fichier</translation>
    </message>
</context>
<context>
    <name>about</name>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="89"/>
        <source>Velmora version %1</source>
        <translation>Velmora version %1</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="90"/>
        <source>Velmora is freeware: use it, copy it and give it away freely. It comes without any warranty.</source>
        <translation>Velmora est un logiciel gratuit : utilisez-le, copiez-le et donnez-le librement. Il est fourni sans aucune garantie.</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="92"/>
        <source>Written by the Velmora developers</source>
        <translation>Écrit par les développeurs de Velmora</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="93"/>
        <source>Send me your comments, suggestions or bug report at %1</source>
        <translation>Envoyez-moi vos commentaires, suggestions ou rapports de bogue à %1</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="96"/>
        <source>You can subsribe to my mailing list to be informed of new release. Simply mail me</source>
        <translation>Vous pouvez vous abonner à ma liste de diffusion pour être informé des nouvelles versions. Écrivez-moi, tout simplement</translation>
    </message>
    <message>
        <location filename="../ui/AboutDialog.cpp" line="98"/>
        <source>Many thanks to the Velmora users for correcting my english mistakes</source>
        <translation>Merci beaucoup aux utilisateurs de Velmora d’avoir corrigé mes fautes d’anglais</translation>
    </message>
</context>
<context>
    <name>datetime</name>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="29"/>
        <source>Linux cannot change a file&apos;s creation time: it is always kept</source>
        <translation>Linux ne peut pas changer la date de création d’un fichier : elle est toujours conservée</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="109"/>
        <source>The time chosen for %1 (%2) cannot be stored in a file&apos;s times on this volume: choose a time between %3 and %4.</source>
        <translation>L’heure choisie pour %1 (%2) ne peut pas être enregistrée dans les dates d’un fichier sur ce volume : choisissez une heure entre %3 et %4.</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="115"/>
        <source>This volume (FAT) keeps only the date of the last access: choose the time 00:00:00 for %1.</source>
        <translation>Ce volume (FAT) ne garde que la date du dernier accès : choisissez l’heure 00:00:00 pour %1.</translation>
    </message>
    <message>
        <location filename="../ui/FileTimesDialog.cpp" line="121"/>
        <source>This volume (FAT) keeps write times in steps of two seconds: choose an even second for %1.</source>
        <translation>Ce volume (FAT) garde les heures de modification par pas de deux secondes : choisissez une seconde paire pour %1.</translation>
    </message>
</context>
<context>
    <name>doptions</name>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="31"/>
        <source>It will be a shell script, so don&apos;t forget to add .sh to file&apos;s name</source>
        <translation>Ce sera un script shell, n’oubliez donc pas d’ajouter .sh au nom du fichier</translation>
    </message>
    <message>
        <location filename="../ui/OptionsDialog.cpp" line="37"/>
        <source>This log file will contain date, time, original file&apos;s name an new name.</source>
        <translation>Ce journal contiendra la date, l’heure, le nom d’origine du fichier et son nouveau nom.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../ui/MainWindow.cpp" line="285"/>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="285"/>
        <source>Select all files in current directory</source>
        <translation>Sélectionner tous les fichiers du dossier courant</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="286"/>
        <source>&amp;Unselect</source>
        <translation>&amp;Désélectionner</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="286"/>
        <source>Unselect files from current directory</source>
        <translation>Désélectionner les fichiers du dossier courant</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="287"/>
        <source>&amp;Invert</source>
        <translation>&amp;Inverser</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="287"/>
        <source>Invert selection</source>
        <translation>Inverser la sélection</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="288"/>
        <source>S&amp;tep</source>
        <translation>Pa&amp;s</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="288"/>
        <source>Enter a step value for selection</source>
        <translation>Entrez un pas pour la sélection</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="289"/>
        <source>&amp;Start</source>
        <translation>Dé&amp;marrer</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="289"/>
        <source>Start renaming files</source>
        <translation>Commencer à renommer les fichiers</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="290"/>
        <source>&amp;Preview</source>
        <translation>Ape&amp;rçu</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="290"/>
        <source>Preview what file names will be</source>
        <translation>Voir à l’avance les futurs noms des fichiers</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="291"/>
        <source>Rename ma&amp;nually</source>
        <translation>Renommer ma&amp;nuellement</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="292"/>
        <source>  Enables you to rename files manually</source>
        <translation>  Permet de renommer les fichiers à la main</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="304"/>
        <source>See options</source>
        <translation>Voir les options</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="306"/>
        <location filename="../ui/MainWindow.cpp" line="643"/>
        <source>Undo file not active</source>
        <translation>Fichier d’annulation inactif</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="307"/>
        <location filename="../ui/MainWindow.cpp" line="641"/>
        <source>Log file not active</source>
        <translation>Journal inactif</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="308"/>
        <location filename="../ui/MainWindow.cpp" line="642"/>
        <source>Batch file not active</source>
        <translation>Script shell inactif</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="313"/>
        <source>Click to change Velmora&apos;s position, hold Shift key to recentre</source>
        <translation>Cliquez pour déplacer Velmora, maintenez Maj pour le recentrer</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="485"/>
        <source>&amp;Files</source>
        <translation>&amp;Fichiers</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="498"/>
        <source>&amp;Your Favourites</source>
        <translation>Fa&amp;voris</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="516"/>
        <source>&amp;View</source>
        <translation>Affic&amp;hage</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="523"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="545"/>
        <source>Velmora cannot read its settings file %1 (%2). It starts with the default settings and will not save them.</source>
        <translation>Velmora ne peut pas lire son fichier de paramètres %1 (%2). Il démarre avec les paramètres par défaut et ne les enregistrera pas.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="580"/>
        <source>Velmora could not add itself to the file manager&apos;s menu (%1).</source>
        <translation>Velmora n’a pas pu s’ajouter au menu du gestionnaire de fichiers (%1).</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="589"/>
        <source>Velmora could not write the link to its home page (%1).</source>
        <translation>Velmora n’a pas pu écrire le lien vers sa page d’accueil (%1).</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="641"/>
        <source>Log file active</source>
        <translation>Journal actif</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="642"/>
        <source>Batch file active</source>
        <translation>Script shell actif</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="643"/>
        <source>Undo file active</source>
        <translation>Fichier d’annulation actif</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="667"/>
        <source>Velmora could not save its settings: %1. Changes made in this session will not be kept.</source>
        <translation>Velmora n’a pas pu enregistrer ses paramètres : %1. Les modifications de cette session ne seront pas conservées.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="760"/>
        <source>Error - This drive is unavailable !</source>
        <translation>Erreur – Ce volume n’est pas disponible !</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="771"/>
        <source>it does not exist</source>
        <translation>il n’existe pas</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="776"/>
        <source>The directory %1 cannot be opened: %2.</source>
        <translation>Le dossier %1 ne peut pas être ouvert : %2.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="819"/>
        <source>The directory %1 no longer exists.</source>
        <translation>Le dossier %1 n’existe plus.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="968"/>
        <source>Enter step for selection</source>
        <translation>Entrez le pas de la sélection</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="968"/>
        <location filename="../ui/MainWindow.cpp" line="971"/>
        <source>Step</source>
        <translation>Pas</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="973"/>
        <source>The step must be a whole number from 1 to 32767.</source>
        <translation>Le pas doit être un nombre entier de 1 à 32767.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="1018"/>
        <source>You must select files before renaming them !</source>
        <translation>Vous devez sélectionner des fichiers avant de les renommer !</translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="1030"/>
        <source>Rename </source>
        <translation>Renommer </translation>
    </message>
    <message>
        <location filename="../ui/MainWindow.cpp" line="1031"/>
        <source>File %1/%2</source>
        <translation>Fichier %1/%2</translation>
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
        <translation>Ce dossier est déjà dans vos favoris</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="53"/>
        <source>(UNDO) Ok !</source>
        <translation>(ANNULATION) OK !</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="189"/>
        <source>Stopping before the next file...</source>
        <translation>Arrêt avant le fichier suivant…</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="194"/>
        <source>Stopping: the run stops when &quot;%1&quot; ends.</source>
        <translation>Arrêt : le renommage s’arrête quand « %1 » se termine.</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="209"/>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="19"/>
        <source>&amp;History…</source>
        <translation>&amp;Historique…</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="23"/>
        <source>P&amp;resets</source>
        <translation>&amp;Préréglages</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="34"/>
        <source>&amp;Save the rules as a preset…</source>
        <translation>&amp;Enregistrer les règles comme préréglage…</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="37"/>
        <source>&amp;Delete a preset</source>
        <translation>&amp;Supprimer un préréglage</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="65"/>
        <source>Name of the preset:</source>
        <translation>Nom du préréglage :</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="65"/>
        <location filename="../ui/MainWindowHistory.cpp" line="75"/>
        <source>Save the rules as a preset</source>
        <translation>Enregistrer les règles comme préréglage</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="74"/>
        <source>Replace the preset &quot;%1&quot;?</source>
        <translation>Remplacer le préréglage « %1 » ?</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="83"/>
        <source>Preset &quot;%1&quot; saved</source>
        <translation>Préréglage « %1 » enregistré</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="101"/>
        <source>its substitutions (velmora-cli --sub), which the window does not have</source>
        <translation>ses substitutions (velmora-cli --sub), que la fenêtre ne gère pas</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="103"/>
        <source>The preset &quot;%1&quot; was loaded without:</source>
        <translation>Le préréglage « %1 » a été chargé sans :</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="105"/>
        <location filename="../ui/MainWindowHistory.cpp" line="111"/>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="106"/>
        <source>Preset &quot;%1&quot; loaded</source>
        <translation>Préréglage « %1 » chargé</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="111"/>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Supprimer le préréglage « %1 » ?</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="146"/>
        <source>No file of this run can get its old name back:</source>
        <translation>Aucun fichier de ce renommage ne peut retrouver son ancien nom :</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="147"/>
        <location filename="../ui/MainWindowHistory.cpp" line="157"/>
        <source>History of runs</source>
        <translation>Historique des renommages</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="152"/>
        <source>Give the file of this run its old name back?</source>
        <translation>Rendre son ancien nom au fichier de ce renommage ?</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="153"/>
        <source>Give the %1 files of this run their old names back?</source>
        <translation>Rendre leur ancien nom aux %1 fichiers de ce renommage ?</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowHistory.cpp" line="155"/>
        <source>These files cannot get their old names back:</source>
        <translation>Ces fichiers ne peuvent pas retrouver leur ancien nom :</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowStart.cpp" line="32"/>
        <source> and %1 more</source>
        <translation> et %1 de plus</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowStart.cpp" line="47"/>
        <source>Velmora was started with paths that do not exist:</source>
        <translation>Velmora a été lancé avec des chemins qui n’existent pas :</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowStart.cpp" line="79"/>
        <source>Left out, not in this directory: %1</source>
        <translation>Ignorés, hors de ce dossier : %1</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowStart.cpp" line="81"/>
        <source>Not in the file list (see Options, Files to include): %1</source>
        <translation>Absents de la liste (voir Options, Fichiers à inclure) : %1</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="34"/>
        <source>(UNDO) Rename %1 =&gt; %2</source>
        <translation>(ANNULATION) Renommer %1 =&gt; %2</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="36"/>
        <source>%1 keeps its name: %2</source>
        <translation>%1 garde son nom : %2</translation>
    </message>
    <message>
        <location filename="../ui/MainWindowRun.cpp" line="38"/>
        <source>Rename %1 to %2</source>
        <translation>Renommer %1 en %2</translation>
    </message>
    <message>
        <source>Load a script</source>
        <translation>Charger un script</translation>
    </message>
    <message>
        <source>JavaScript</source>
        <translation>JavaScript</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Subfolder &amp;depth</source>
        <translation>&amp;Profondeur des sous-dossiers</translation>
    </message>
    <message>
        <source>&amp;All levels</source>
        <translation>&amp;Tous les niveaux</translation>
    </message>
    <message>
        <source>&amp;%1</source>
        <translation>&amp;%1</translation>
    </message>
    <message>
        <source>its order (velmora-cli --sort %1): the window takes the files in the order of the list</source>
        <translation>son ordre (velmora-cli --sort %1) : la fenêtre prend les fichiers dans l’ordre de la liste</translation>
    </message>
</context>
</TS>
