<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>IniFile</name>
    <message>
        <source>it is not a plain settings file of at most 1 MB</source>
        <translation>não é um arquivo de configurações simples de no máximo 1 MB</translation>
    </message>
    <message>
        <source>no working copy could be made in the temporary folder</source>
        <translation>não foi possível criar uma cópia de trabalho na pasta temporária</translation>
    </message>
    <message>
        <source>writing it failed (is the disk full?)</source>
        <translation>falha ao gravar (o disco está cheio?)</translation>
    </message>
    <message>
        <source>its lock file is held by another program</source>
        <translation>outro programa mantém o arquivo de bloqueio</translation>
    </message>
    <message>
        <source>reading it failed (%1)</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>a leitura falhou (%1)</translation>
    </message>
    <message>
        <source>it holds no text</source>
        <translation>ele não contém texto</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Written by Dr. Maravelt</source>
        <translation>Escrito pelo Dr. Maravelt</translation>
    </message>
    <message>
        <source>&quot;I don&apos;t see much evidence of an equity bubble.&quot;</source>
        <translation>“Não vejo muitos indícios de uma bolha no mercado de ações.”</translation>
    </message>
</context>
<context>
    <name>QtBubbles</name>
    <message>
        <source>the system names no folder for your settings</source>
        <translation>o sistema não indica nenhuma pasta para as suas configurações</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Running on </source>
        <extracomment>Followed by the system&apos;s name, such as &quot;Windows 10 Version 2009&quot;.</extracomment>
        <translation>Executando em </translation>
    </message>
    <message>
        <source> using %1 threads.</source>
        <extracomment>Follows the system&apos;s name; %1 is the number of logical processors.</extracomment>
        <translation> com %1 threads.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Visualização</translation>
    </message>
    <message>
        <source>Live preview of the bubbles with these settings.</source>
        <translation>Visualização em tempo real das bolhas com estas configurações.</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Cor:</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Cor de fundo</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Composition mode</source>
        <translation>Modo de mesclagem</translation>
    </message>
    <message>
        <source>Contouring</source>
        <translation>Contornos</translation>
    </message>
    <message>
        <source>Opaque white rims around the bubbles.</source>
        <translation>Bordas brancas opacas ao redor das bolhas.</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Sobre...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Configurações não salvas</translation>
    </message>
    <message>
        <source>Your changes could not be saved to %1.</source>
        <translation>Não foi possível salvar as alterações em %1.</translation>
    </message>
    <message>
        <source>How the bubbles combine with the background and with each other.</source>
        <translation>Como as bolhas se combinam com o fundo e entre si.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on this background color.</source>
        <translation>%1 não desenha nada visível nesta cor de fundo.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background while Contouring is on.</source>
        <translation>%1 não desenha nada visível em um fundo opaco enquanto “Contornos” estiver ativado.</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background.</source>
        <translation>%1 não desenha nada visível em um fundo opaco.</translation>
    </message>
    <message>
        <source>Build date unknown</source>
        <translation>Data de compilação desconhecida</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <comment>QDate::toString() pattern</comment>
        <translation>dddd, d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>Compilado hoje, %1</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>Compilado ontem, %1</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>Compilado há %2 dias, %1</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>Música recomendada</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the sentence that gives the reason.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until it can be read or a change is saved here.</source>
        <translation>Não é possível usar %1: %2. A proteção de tela mostra apenas preto até que o arquivo possa ser lido ou uma alteração seja salva aqui.</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Configurações salvas</translation>
    </message>
    <message>
        <source>Your changes were saved to %1.</source>
        <translation>As alterações foram salvas em %1.</translation>
    </message>
    <message>
        <source>The settings you did not change keep the values that file holds now, or their defaults where it holds none.</source>
        <translation>As configurações que você não alterou mantêm os valores que esse arquivo contém agora, ou os valores padrão onde ele não contém nenhum.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults, since %1 could not be read.</source>
        <translation>As configurações que você não alterou ficaram com os valores padrão, pois não foi possível ler %1.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until a change is saved here: the change then goes into a new file in its place, with the defaults for the rest, and the old file is kept as %3.</source>
        <translation>Não é possível usar %1: %2. A proteção de tela mostra apenas preto até que uma alteração seja salva aqui: a alteração vai então para um novo arquivo no lugar dele, com os valores padrão para o restante, e o arquivo antigo é mantido como %3.</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults. The old file, which could not be used, is kept as %1.</source>
        <translation>As configurações que você não alterou ficaram com os valores padrão. O arquivo antigo, que não pôde ser usado, foi mantido como %1.</translation>
    </message>
    <message>
        <source>Its old text, which could not be edited in place, is kept as %1.</source>
        <translation>O texto antigo, que não pôde ser editado no lugar, foi mantido como %1.</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <source>its folder does not exist</source>
        <translation>a pasta do arquivo não existe</translation>
    </message>
    <message>
        <source>something other than a file is in its place</source>
        <translation>há algo que não é um arquivo no lugar dele</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder</source>
        <translation>não é possível criar a pasta %1: %2 não é uma pasta</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erro desconhecido</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made in %2: %3</source>
        <translation>não é possível criar a pasta %1 em %2: %3</translation>
    </message>
    <message>
        <source>another program has it open</source>
        <translation>outro programa está com ele aberto</translation>
    </message>
    <message>
        <source>it is marked read-only</source>
        <translation>ele está marcado como somente leitura</translation>
    </message>
</context>
</TS>
