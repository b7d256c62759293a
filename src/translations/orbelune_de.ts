<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>IniFile</name>
    <message>
        <source>it is not a plain settings file of at most 1 MB</source>
        <translation>die Datei ist keine einfache Einstellungsdatei von höchstens 1 MB</translation>
    </message>
    <message>
        <source>no working copy could be made in the temporary folder</source>
        <translation>im temporären Ordner ließ sich keine Arbeitskopie anlegen</translation>
    </message>
    <message>
        <source>writing it failed (is the disk full?)</source>
        <translation>das Schreiben ist fehlgeschlagen (ist der Datenträger voll?)</translation>
    </message>
    <message>
        <source>its lock file is held by another program</source>
        <translation>ein anderes Programm hält seine Sperrdatei</translation>
    </message>
    <message>
        <source>reading it failed (%1)</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>das Lesen ist fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>it holds no text</source>
        <translation>es enthält keinen Text</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Written by Dr. Maravelt</source>
        <translation>Geschrieben von Dr. Maravelt</translation>
    </message>
    <message>
        <source>&quot;I don&apos;t see much evidence of an equity bubble.&quot;</source>
        <translation>„Ich sehe kaum Anzeichen für eine Aktienblase.“</translation>
    </message>
</context>
<context>
    <name>QtBubbles</name>
    <message>
        <source>the system names no folder for your settings</source>
        <translation>das System nennt keinen Ordner für Ihre Einstellungen</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Running on </source>
        <extracomment>Followed by the system&apos;s name, such as &quot;Windows 10 Version 2009&quot;.</extracomment>
        <translation>Läuft unter </translation>
    </message>
    <message>
        <source> using %1 threads.</source>
        <extracomment>Follows the system&apos;s name; %1 is the number of logical processors.</extracomment>
        <translation> mit %1 Threads.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Live preview of the bubbles with these settings.</source>
        <translation>Live-Vorschau der Blasen mit diesen Einstellungen.</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Composition mode</source>
        <translation>Mischmodus</translation>
    </message>
    <message>
        <source>Contouring</source>
        <translation>Konturen</translation>
    </message>
    <message>
        <source>Opaque white rims around the bubbles.</source>
        <translation>Deckende weiße Ränder um die Blasen.</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Einstellungen nicht gespeichert</translation>
    </message>
    <message>
        <source>Your changes could not be saved to %1.</source>
        <translation>Ihre Änderungen konnten nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>How the bubbles combine with the background and with each other.</source>
        <translation>Wie sich die Blasen mit dem Hintergrund und untereinander mischen.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on this background color.</source>
        <translation>%1 zeichnet auf dieser Hintergrundfarbe nichts Sichtbares.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background while Contouring is on.</source>
        <translation>%1 zeichnet auf einem deckenden Hintergrund nichts Sichtbares, solange „Konturen“ eingeschaltet ist.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background.</source>
        <translation>%1 zeichnet auf einem deckenden Hintergrund nichts Sichtbares.</translation>
    </message>
    <message>
        <source>Build date unknown</source>
        <translation>Erstellungsdatum unbekannt</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <comment>QDate::toString() pattern</comment>
        <translation>dddd, d. MMMM yyyy</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Erstellt am %1 (heute)</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Erstellt am %1 (gestern)</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Erstellt am %1, vor %2 Tagen</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Musiktipp</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the sentence that gives the reason.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until it can be read or a change is saved here.</source>
        <translation>%1 kann nicht verwendet werden: %2. Der Bildschirmschoner zeigt nur Schwarz, bis die Datei gelesen werden kann oder hier eine Änderung gespeichert wird.</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Einstellungen gespeichert</translation>
    </message>
    <message>
        <source>Your changes were saved to %1.</source>
        <translation>Ihre Änderungen wurden in %1 gespeichert.</translation>
    </message>
    <message>
        <source>The settings you did not change keep the values that file holds now, or their defaults where it holds none.</source>
        <translation>Die Einstellungen, die Sie nicht geändert haben, behalten die Werte, die diese Datei jetzt enthält, oder ihre Standardwerte, wo sie keine enthält.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults, since %1 could not be read.</source>
        <translation>Die Einstellungen, die Sie nicht geändert haben, haben ihre Standardwerte, da %1 nicht gelesen werden konnte.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until a change is saved here: the change then goes into a new file in its place, with the defaults for the rest, and the old file is kept as %3.</source>
        <translation>%1 kann nicht verwendet werden: %2. Der Bildschirmschoner zeigt nur Schwarz, bis hier eine Änderung gespeichert wird: Die Änderung kommt dann in eine neue Datei an ihrer Stelle, mit den Standardwerten für den Rest, und die alte Datei bleibt als %3 erhalten.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults. The old file, which could not be used, is kept as %1.</source>
        <translation>Die Einstellungen, die Sie nicht geändert haben, haben ihre Standardwerte. Die alte Datei, die nicht verwendet werden konnte, bleibt als %1 erhalten.</translation>
    </message>
    <message>
        <source>Its old text, which could not be edited in place, is kept as %1.</source>
        <translation>Der alte Inhalt, der sich nicht an Ort und Stelle bearbeiten ließ, bleibt als %1 erhalten.</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <source>its folder does not exist</source>
        <translation>der Ordner der Datei existiert nicht</translation>
    </message>
    <message>
        <source>something other than a file is in its place</source>
        <translation>dort steht statt einer Datei etwas anderes</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder</source>
        <translation>der Ordner %1 kann nicht angelegt werden: %2 ist kein Ordner</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made in %2: %3</source>
        <translation>der Ordner %1 kann in %2 nicht angelegt werden: %3</translation>
    </message>
    <message>
        <source>another program has it open</source>
        <translation>ein anderes Programm hat es geöffnet</translation>
    </message>
    <message>
        <source>it is marked read-only</source>
        <translation>es ist schreibgeschützt</translation>
    </message>
</context>
</TS>
