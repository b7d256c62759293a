<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>IniFile</name>
    <message>
        <source>it is not a plain settings file of at most 1 MB</source>
        <translation>non è un semplice file di impostazioni di al massimo 1 MB</translation>
    </message>
    <message>
        <source>no working copy could be made in the temporary folder</source>
        <translation>impossibile creare una copia di lavoro nella cartella temporanea</translation>
    </message>
    <message>
        <source>writing it failed (is the disk full?)</source>
        <translation>scrittura non riuscita (il disco è pieno?)</translation>
    </message>
    <message>
        <source>its lock file is held by another program</source>
        <translation>un altro programma trattiene il suo file di blocco</translation>
    </message>
    <message>
        <source>reading it failed (%1)</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>la lettura non è riuscita (%1)</translation>
    </message>
    <message>
        <source>it holds no text</source>
        <translation>non contiene testo</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Written by Dr. Maravelt</source>
        <translation>Scritto dal dott. Maravelt</translation>
    </message>
    <message>
        <source>&quot;I don&apos;t see much evidence of an equity bubble.&quot;</source>
        <translation>«Non vedo molti segnali di una bolla azionaria.»</translation>
    </message>
</context>
<context>
    <name>QtBubbles</name>
    <message>
        <source>the system names no folder for your settings</source>
        <translation>il sistema non indica alcuna cartella per le impostazioni</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Running on </source>
        <extracomment>Followed by the system&apos;s name, such as &quot;Windows 10 Version 2009&quot;.</extracomment>
        <translation>In esecuzione su </translation>
    </message>
    <message>
        <source> using %1 threads.</source>
        <extracomment>Follows the system&apos;s name; %1 is the number of logical processors.</extracomment>
        <translation> con %1 thread.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Live preview of the bubbles with these settings.</source>
        <translation>Anteprima in tempo reale delle bolle con queste impostazioni.</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Colore:</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Colore di sfondo</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modalità:</translation>
    </message>
    <message>
        <source>Composition mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Contouring</source>
        <translation>Contorni</translation>
    </message>
    <message>
        <source>Opaque white rims around the bubbles.</source>
        <translation>Bordi bianchi opachi attorno alle bolle.</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Informazioni...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Impostazioni non salvate</translation>
    </message>
    <message>
        <source>Your changes could not be saved to %1.</source>
        <translation>Impossibile salvare le modifiche in %1.</translation>
    </message>
    <message>
        <source>How the bubbles combine with the background and with each other.</source>
        <translation>Come le bolle si fondono con lo sfondo e tra loro.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on this background color.</source>
        <translation>%1 non disegna nulla di visibile su questo colore di sfondo.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background while Contouring is on.</source>
        <translation>%1 non disegna nulla di visibile su uno sfondo opaco quando «Contorni» è attivo.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background.</source>
        <translation>%1 non disegna nulla di visibile su uno sfondo opaco.</translation>
    </message>
    <message>
        <source>Build date unknown</source>
        <translation>Data di compilazione sconosciuta</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <comment>QDate::toString() pattern</comment>
        <translation>dddd d MMMM yyyy</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Compilato oggi, %1</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Compilato ieri, %1</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Compilato %1, %2 giorni fa</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Brano consigliato</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the sentence that gives the reason.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until it can be read or a change is saved here.</source>
        <translation>Impossibile usare %1: %2. Il salvaschermo mostra solo nero finché il file non può essere letto o non si salva qui una modifica.</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Impostazioni salvate</translation>
    </message>
    <message>
        <source>Your changes were saved to %1.</source>
        <translation>Le modifiche sono state salvate in %1.</translation>
    </message>
    <message>
        <source>The settings you did not change keep the values that file holds now, or their defaults where it holds none.</source>
        <translation>Le impostazioni non modificate mantengono i valori che quel file contiene ora, o i valori predefiniti dove non ne contiene.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults, since %1 could not be read.</source>
        <translation>Le impostazioni non modificate hanno i valori predefiniti, perché non è stato possibile leggere %1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until a change is saved here: the change then goes into a new file in its place, with the defaults for the rest, and the old file is kept as %3.</source>
        <translation>Impossibile usare %1: %2. Il salvaschermo mostra solo nero finché non si salva qui una modifica: la modifica andrà allora in un nuovo file al suo posto, con i valori predefiniti per il resto, e il vecchio file viene conservato come %3.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults. The old file, which could not be used, is kept as %1.</source>
        <translation>Le impostazioni non modificate hanno i valori predefiniti. Il vecchio file, che non è stato possibile usare, viene conservato come %1.</translation>
    </message>
    <message>
        <source>Its old text, which could not be edited in place, is kept as %1.</source>
        <translation>Il vecchio testo, che non è stato possibile modificare sul posto, viene conservato come %1.</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <source>its folder does not exist</source>
        <translation>la cartella del file non esiste</translation>
    </message>
    <message>
        <source>something other than a file is in its place</source>
        <translation>al suo posto c&apos;è qualcosa che non è un file</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder</source>
        <translation>impossibile creare la cartella %1: %2 non è una cartella</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>errore sconosciuto</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made in %2: %3</source>
        <translation>impossibile creare la cartella %1 in %2: %3</translation>
    </message>
    <message>
        <source>another program has it open</source>
        <translation>un altro programma lo tiene aperto</translation>
    </message>
    <message>
        <source>it is marked read-only</source>
        <translation>è contrassegnato come di sola lettura</translation>
    </message>
</context>
</TS>
