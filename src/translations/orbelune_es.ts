<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>IniFile</name>
    <message>
        <source>it is not a plain settings file of at most 1 MB</source>
        <translation>no es un archivo de configuración sencillo de 1 MB como máximo</translation>
    </message>
    <message>
        <source>no working copy could be made in the temporary folder</source>
        <translation>no se pudo crear una copia de trabajo en la carpeta temporal</translation>
    </message>
    <message>
        <source>writing it failed (is the disk full?)</source>
        <translation>no se pudo escribir (¿está lleno el disco?)</translation>
    </message>
    <message>
        <source>its lock file is held by another program</source>
        <translation>otro programa retiene su archivo de bloqueo</translation>
    </message>
    <message>
        <source>reading it failed (%1)</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>no se pudo leer (%1)</translation>
    </message>
    <message>
        <source>it holds no text</source>
        <translation>no contiene texto</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Written by Dr. Maravelt</source>
        <translation>Escrito por el Dr. Maravelt</translation>
    </message>
    <message>
        <source>&quot;I don&apos;t see much evidence of an equity bubble.&quot;</source>
        <translation>«No veo muchos indicios de una burbuja bursátil».</translation>
    </message>
</context>
<context>
    <name>QtBubbles</name>
    <message>
        <source>the system names no folder for your settings</source>
        <translation>el sistema no indica ninguna carpeta para su configuración</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Running on </source>
        <extracomment>Followed by the system&apos;s name, such as &quot;Windows 10 Version 2009&quot;.</extracomment>
        <translation>Ejecutándose en </translation>
    </message>
    <message>
        <source> using %1 threads.</source>
        <extracomment>Follows the system&apos;s name; %1 is the number of logical processors.</extracomment>
        <translation> con %1 hilos.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Live preview of the bubbles with these settings.</source>
        <translation>Vista previa en directo de las burbujas con esta configuración.</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Composition mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Contouring</source>
        <translation>Contornos</translation>
    </message>
    <message>
        <source>Opaque white rims around the bubbles.</source>
        <translation>Bordes blancos opacos alrededor de las burbujas.</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Configuración no guardada</translation>
    </message>
    <message>
        <source>Your changes could not be saved to %1.</source>
        <translation>No se pudieron guardar los cambios en %1.</translation>
    </message>
    <message>
        <source>How the bubbles combine with the background and with each other.</source>
        <translation>Cómo se combinan las burbujas con el fondo y entre sí.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on this background color.</source>
        <translation>%1 no dibuja nada visible sobre este color de fondo.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background while Contouring is on.</source>
        <translation>%1 no dibuja nada visible sobre un fondo opaco mientras «Contornos» está activado.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background.</source>
        <translation>%1 no dibuja nada visible sobre un fondo opaco.</translation>
    </message>
    <message>
        <source>Build date unknown</source>
        <translation>Fecha de compilación desconocida</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <comment>QDate::toString() pattern</comment>
        <translation>dddd, d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Compilado hoy, %1</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Compilado ayer, %1</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Compilado el %1, hace %2 días</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Canción recomendada</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the sentence that gives the reason.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until it can be read or a change is saved here.</source>
        <translation>No se puede usar %1: %2. El protector de pantalla solo muestra negro hasta que se pueda leer o se guarde aquí un cambio.</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Configuración guardada</translation>
    </message>
    <message>
        <source>Your changes were saved to %1.</source>
        <translation>Los cambios se guardaron en %1.</translation>
    </message>
    <message>
        <source>The settings you did not change keep the values that file holds now, or their defaults where it holds none.</source>
        <translation>La configuración que no cambió conserva los valores que ese archivo contiene ahora, o sus valores predeterminados donde no contiene ninguno.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults, since %1 could not be read.</source>
        <translation>La configuración que no cambió tiene sus valores predeterminados, ya que no se pudo leer %1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until a change is saved here: the change then goes into a new file in its place, with the defaults for the rest, and the old file is kept as %3.</source>
        <translation>No se puede usar %1: %2. El protector de pantalla solo muestra negro hasta que se guarde aquí un cambio: el cambio irá entonces a un archivo nuevo en su lugar, con los valores predeterminados para el resto, y el archivo antiguo se conserva como %3.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults. The old file, which could not be used, is kept as %1.</source>
        <translation>La configuración que no cambió tiene sus valores predeterminados. El archivo antiguo, que no se pudo usar, se conserva como %1.</translation>
    </message>
    <message>
        <source>Its old text, which could not be edited in place, is kept as %1.</source>
        <translation>Su texto antiguo, que no se pudo editar en su sitio, se conserva como %1.</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <source>its folder does not exist</source>
        <translation>la carpeta del archivo no existe</translation>
    </message>
    <message>
        <source>something other than a file is in its place</source>
        <translation>en su lugar hay algo que no es un archivo</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder</source>
        <translation>no se puede crear la carpeta %1: %2 no es una carpeta</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made in %2: %3</source>
        <translation>no se puede crear la carpeta %1 en %2: %3</translation>
    </message>
    <message>
        <source>another program has it open</source>
        <translation>otro programa lo tiene abierto</translation>
    </message>
    <message>
        <source>it is marked read-only</source>
        <translation>está marcado como de solo lectura</translation>
    </message>
</context>
</TS>
