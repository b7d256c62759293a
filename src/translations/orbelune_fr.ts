<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>IniFile</name>
    <message>
        <source>it is not a plain settings file of at most 1 MB</source>
        <translation>ce n&apos;est pas un simple fichier de paramètres d&apos;au plus 1&#xa0;Mo</translation>
    </message>
    <message>
        <source>no working copy could be made in the temporary folder</source>
        <translation>impossible de créer une copie de travail dans le dossier temporaire</translation>
    </message>
    <message>
        <source>writing it failed (is the disk full?)</source>
        <translation>l&apos;écriture a échoué (le disque est-il plein&#xa0;?)</translation>
    </message>
    <message>
        <source>its lock file is held by another program</source>
        <translation>un autre programme détient son fichier de verrou</translation>
    </message>
    <message>
        <source>reading it failed (%1)</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>sa lecture a échoué (%1)</translation>
    </message>
    <message>
        <source>it holds no text</source>
        <translation>il ne contient pas de texte</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Written by Dr. Maravelt</source>
        <translation>Écrit par le Dr Maravelt</translation>
    </message>
    <message>
        <source>&quot;I don&apos;t see much evidence of an equity bubble.&quot;</source>
        <translation>«&#xa0;Je ne vois guère de signes d&apos;une bulle boursière.&#xa0;»</translation>
    </message>
</context>
<context>
    <name>QtBubbles</name>
    <message>
        <source>the system names no folder for your settings</source>
        <translation>le système n&apos;indique aucun dossier pour vos paramètres</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Running on </source>
        <extracomment>Followed by the system&apos;s name, such as &quot;Windows 10 Version 2009&quot;.</extracomment>
        <translation>Exécution sous </translation>
    </message>
    <message>
        <source> using %1 threads.</source>
        <extracomment>Follows the system&apos;s name; %1 is the number of logical processors.</extracomment>
        <translation> avec %1 threads.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Live preview of the bubbles with these settings.</source>
        <translation>Aperçu en direct des bulles avec ces paramètres.</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur&#xa0;:</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Couleur d&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode&#xa0;:</translation>
    </message>
    <message>
        <source>Composition mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Contouring</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>Opaque white rims around the bubbles.</source>
        <translation>Bords blancs opaques autour des bulles.</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Paramètres non enregistrés</translation>
    </message>
    <message>
        <source>Your changes could not be saved to %1.</source>
        <translation>Vos modifications n&apos;ont pas pu être enregistrées dans %1.</translation>
    </message>
    <message>
        <source>How the bubbles combine with the background and with each other.</source>
        <translation>Comment les bulles se mélangent à l&apos;arrière-plan et entre elles.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on this background color.</source>
        <translation>%1 ne dessine rien de visible sur cette couleur d&apos;arrière-plan.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background while Contouring is on.</source>
        <translation>%1 ne dessine rien de visible sur un arrière-plan opaque lorsque «&#xa0;Contours&#xa0;» est activé.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background.</source>
        <translation>%1 ne dessine rien de visible sur un arrière-plan opaque.</translation>
    </message>
    <message>
        <source>Build date unknown</source>
        <translation>Date de compilation inconnue</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <comment>QDate::toString() pattern</comment>
        <translation>dddd d MMMM yyyy</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Compilé aujourd&apos;hui, %1</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Compilé hier, %1</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Compilé le %1, il y a %2 jours</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Morceau recommandé</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the sentence that gives the reason.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until it can be read or a change is saved here.</source>
        <translation>%1 est inutilisable : %2. L&apos;économiseur d&apos;écran n&apos;affiche que du noir jusqu&apos;à ce que ce fichier puisse être lu ou qu&apos;une modification soit enregistrée ici.</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Paramètres enregistrés</translation>
    </message>
    <message>
        <source>Your changes were saved to %1.</source>
        <translation>Vos modifications ont été enregistrées dans %1.</translation>
    </message>
    <message>
        <source>The settings you did not change keep the values that file holds now, or their defaults where it holds none.</source>
        <translation>Les paramètres que vous n&apos;avez pas modifiés gardent les valeurs que ce fichier contient maintenant, ou leurs valeurs par défaut là où il n&apos;en contient pas.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults, since %1 could not be read.</source>
        <translation>Les paramètres que vous n&apos;avez pas modifiés ont leurs valeurs par défaut, car %1 n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until a change is saved here: the change then goes into a new file in its place, with the defaults for the rest, and the old file is kept as %3.</source>
        <translation>%1 est inutilisable : %2. L&apos;économiseur d&apos;écran n&apos;affiche que du noir jusqu&apos;à ce qu&apos;une modification soit enregistrée ici : elle ira alors dans un nouveau fichier à sa place, avec les valeurs par défaut pour le reste, et l&apos;ancien fichier est conservé sous le nom %3.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults. The old file, which could not be used, is kept as %1.</source>
        <translation>Les paramètres que vous n&apos;avez pas modifiés ont leurs valeurs par défaut. L&apos;ancien fichier, qui était inutilisable, est conservé sous le nom %1.</translation>
    </message>
    <message>
        <source>Its old text, which could not be edited in place, is kept as %1.</source>
        <translation>Son ancien texte, qui n&apos;a pas pu être modifié sur place, est conservé sous le nom %1.</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <source>its folder does not exist</source>
        <translation>le dossier du fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>something other than a file is in its place</source>
        <translation>autre chose qu&apos;un fichier se trouve à sa place</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder</source>
        <translation>impossible de créer le dossier %1&#xa0;: %2 n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made in %2: %3</source>
        <translation>impossible de créer le dossier %1 dans %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>another program has it open</source>
        <translation>un autre programme l&apos;a ouvert</translation>
    </message>
    <message>
        <source>it is marked read-only</source>
        <translation>il est en lecture seule</translation>
    </message>
</context>
</TS>
