<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>IniFile</name>
    <message>
        <source>it is not a plain settings file of at most 1 MB</source>
        <translation>to nie jest zwykły plik ustawień o rozmiarze do 1 MB</translation>
    </message>
    <message>
        <source>no working copy could be made in the temporary folder</source>
        <translation>nie udało się utworzyć kopii roboczej w folderze tymczasowym</translation>
    </message>
    <message>
        <source>writing it failed (is the disk full?)</source>
        <translation>zapis nie powiódł się (czy dysk jest pełny?)</translation>
    </message>
    <message>
        <source>its lock file is held by another program</source>
        <translation>inny program trzyma jego plik blokady</translation>
    </message>
    <message>
        <source>reading it failed (%1)</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>odczyt nie powiódł się (%1)</translation>
    </message>
    <message>
        <source>it holds no text</source>
        <translation>nie zawiera tekstu</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Written by Dr. Maravelt</source>
        <translation>Autor: dr Maravelt</translation>
    </message>
    <message>
        <source>&quot;I don&apos;t see much evidence of an equity bubble.&quot;</source>
        <translation>„Nie widzę wielu oznak bańki na rynku akcji.”</translation>
    </message>
</context>
<context>
    <name>QtBubbles</name>
    <message>
        <source>the system names no folder for your settings</source>
        <translation>system nie wskazuje folderu na ustawienia</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Running on </source>
        <extracomment>Followed by the system&apos;s name, such as &quot;Windows 10 Version 2009&quot;.</extracomment>
        <translation>Działa w systemie </translation>
    </message>
    <message>
        <source> using %1 threads.</source>
        <extracomment>Follows the system&apos;s name; %1 is the number of logical processors.</extracomment>
        <translation>, liczba wątków: %1.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Live preview of the bubbles with these settings.</source>
        <translation>Podgląd na żywo baniek z tymi ustawieniami.</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Kolor:</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Kolor tła</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Tryb:</translation>
    </message>
    <message>
        <source>Composition mode</source>
        <translation>Tryb mieszania</translation>
    </message>
    <message>
        <source>Contouring</source>
        <translation>Obrysy</translation>
    </message>
    <message>
        <source>Opaque white rims around the bubbles.</source>
        <translation>Nieprzezroczyste białe obwódki wokół baniek.</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>O programie...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Nie zapisano ustawień</translation>
    </message>
    <message>
        <source>Your changes could not be saved to %1.</source>
        <translation>Nie udało się zapisać zmian w %1.</translation>
    </message>
    <message>
        <source>How the bubbles combine with the background and with each other.</source>
        <translation>Sposób łączenia baniek z tłem i ze sobą nawzajem.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on this background color.</source>
        <translation>%1 nie rysuje niczego widocznego na tle w tym kolorze.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background while Contouring is on.</source>
        <translation>%1 nie rysuje niczego widocznego na nieprzezroczystym tle, gdy opcja „Obrysy” jest włączona.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background.</source>
        <translation>%1 nie rysuje niczego widocznego na nieprzezroczystym tle.</translation>
    </message>
    <message>
        <source>Build date unknown</source>
        <translation>Data kompilacji nieznana</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <comment>QDate::toString() pattern</comment>
        <translation>dddd, d MMMM yyyy</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Data kompilacji: %1 (dzisiaj)</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Data kompilacji: %1 (wczoraj)</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Data kompilacji: %1 (%2 dni temu)</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Polecany utwór</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the sentence that gives the reason.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until it can be read or a change is saved here.</source>
        <translation>Nie można użyć %1: %2. Wygaszacz ekranu pokazuje tylko czerń, dopóki pliku nie da się odczytać albo nie zostanie tu zapisana zmiana.</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Zapisano ustawienia</translation>
    </message>
    <message>
        <source>Your changes were saved to %1.</source>
        <translation>Zmiany zapisano w %1.</translation>
    </message>
    <message>
        <source>The settings you did not change keep the values that file holds now, or their defaults where it holds none.</source>
        <translation>Ustawienia, których nie zmieniono, zachowują wartości, które ten plik zawiera teraz, albo wartości domyślne, jeśli ich w nim nie ma.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults, since %1 could not be read.</source>
        <translation>Ustawienia, których nie zmieniono, mają wartości domyślne, ponieważ nie udało się odczytać %1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until a change is saved here: the change then goes into a new file in its place, with the defaults for the rest, and the old file is kept as %3.</source>
        <translation>Nie można użyć %1: %2. Wygaszacz ekranu pokazuje tylko czerń, dopóki nie zostanie tu zapisana zmiana: zmiana trafi wtedy do nowego pliku w jego miejscu, z wartościami domyślnymi dla reszty, a stary plik zostanie zachowany jako %3.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults. The old file, which could not be used, is kept as %1.</source>
        <translation>Ustawienia, których nie zmieniono, mają wartości domyślne. Stary plik, którego nie dało się użyć, zachowano jako %1.</translation>
    </message>
    <message>
        <source>Its old text, which could not be edited in place, is kept as %1.</source>
        <translation>Jego dawną treść, której nie dało się edytować w miejscu, zachowano jako %1.</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <source>its folder does not exist</source>
        <translation>folder pliku nie istnieje</translation>
    </message>
    <message>
        <source>something other than a file is in its place</source>
        <translation>w miejscu pliku znajduje się coś innego niż plik</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder</source>
        <translation>nie można utworzyć folderu %1: %2 nie jest folderem</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>nieznany błąd</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made in %2: %3</source>
        <translation>nie można utworzyć folderu %1 w %2: %3</translation>
    </message>
    <message>
        <source>another program has it open</source>
        <translation>jest otwarty przez inny program</translation>
    </message>
    <message>
        <source>it is marked read-only</source>
        <translation>jest oznaczony jako tylko do odczytu</translation>
    </message>
</context>
</TS>
