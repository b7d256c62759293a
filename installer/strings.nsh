; SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
;
; SPDX-License-Identifier: MIT

; The setup's own texts in the languages the program speaks; the setup shows
; the one of the user's Windows language, English otherwise. $SYSDIR, $APPDATA
; and $0 are filled in when a text is shown.

!insertmacro MUI_LANGUAGE "English"
LangString UseAsSaver ${LANG_ENGLISH} "Use Orbelune as my screen saver"
LangString SetupRunning ${LANG_ENGLISH} "Another Orbelune setup is running. Let it finish, then try again."
LangString NeedsAdmin ${LANG_ENGLISH} "Orbelune is installed for every user of this computer, which needs administrator rights. Run the setup as an administrator."
LangString NewerInstalled ${LANG_ENGLISH} "A newer Orbelune ($0) is already installed. Nothing was changed."
LangString CannotReplace ${LANG_ENGLISH} "Orbelune.scr could not be written to $SYSDIR. Nothing was changed."
LangString RemoveSettings ${LANG_ENGLISH} "Also remove your Orbelune settings ($APPDATA\Orbelune)?"

!insertmacro MUI_LANGUAGE "German"
LangString UseAsSaver ${LANG_GERMAN} "Orbelune als meinen Bildschirmschoner verwenden"
LangString SetupRunning ${LANG_GERMAN} "Eine andere Orbelune-Installation läuft bereits. Warten Sie, bis sie fertig ist, und versuchen Sie es dann erneut."
LangString NeedsAdmin ${LANG_GERMAN} "Orbelune wird für alle Benutzer dieses Computers installiert und braucht dafür Administratorrechte. Starten Sie die Installation als Administrator."
LangString NewerInstalled ${LANG_GERMAN} "Eine neuere Version von Orbelune ($0) ist bereits installiert. Es wurde nichts geändert."
LangString CannotReplace ${LANG_GERMAN} "Orbelune.scr konnte nicht nach $SYSDIR geschrieben werden. Es wurde nichts geändert."
LangString RemoveSettings ${LANG_GERMAN} "Auch Ihre Orbelune-Einstellungen ($APPDATA\Orbelune) entfernen?"

!insertmacro MUI_LANGUAGE "French"
LangString UseAsSaver ${LANG_FRENCH} "Utiliser Orbelune comme économiseur d'écran"
LangString SetupRunning ${LANG_FRENCH} "Une autre installation d'Orbelune est en cours. Attendez qu'elle se termine, puis réessayez."
LangString NeedsAdmin ${LANG_FRENCH} "Orbelune s'installe pour tous les utilisateurs de cet ordinateur, ce qui demande les droits d'administrateur. Lancez l'installation en tant qu'administrateur."
LangString NewerInstalled ${LANG_FRENCH} "Une version plus récente d'Orbelune ($0) est déjà installée. Rien n'a été modifié."
LangString CannotReplace ${LANG_FRENCH} "Orbelune.scr n'a pas pu être écrit dans $SYSDIR. Rien n'a été modifié."
LangString RemoveSettings ${LANG_FRENCH} "Supprimer aussi vos réglages d'Orbelune ($APPDATA\Orbelune) ?"

!insertmacro MUI_LANGUAGE "Spanish"
LangString UseAsSaver ${LANG_SPANISH} "Usar Orbelune como mi protector de pantalla"
LangString SetupRunning ${LANG_SPANISH} "Ya se está ejecutando otra instalación de Orbelune. Espere a que termine y vuelva a intentarlo."
LangString NeedsAdmin ${LANG_SPANISH} "Orbelune se instala para todos los usuarios de este equipo, lo que requiere permisos de administrador. Ejecute la instalación como administrador."
LangString NewerInstalled ${LANG_SPANISH} "Ya hay instalada una versión más reciente de Orbelune ($0). No se ha cambiado nada."
LangString CannotReplace ${LANG_SPANISH} "No se pudo escribir Orbelune.scr en $SYSDIR. No se ha cambiado nada."
LangString RemoveSettings ${LANG_SPANISH} "¿Eliminar también su configuración de Orbelune ($APPDATA\Orbelune)?"

!insertmacro MUI_LANGUAGE "Italian"
LangString UseAsSaver ${LANG_ITALIAN} "Usa Orbelune come salvaschermo"
LangString SetupRunning ${LANG_ITALIAN} "È già in corso un'altra installazione di Orbelune. Attendi che finisca, poi riprova."
LangString NeedsAdmin ${LANG_ITALIAN} "Orbelune si installa per tutti gli utenti di questo computer e richiede i diritti di amministratore. Avvia l'installazione come amministratore."
LangString NewerInstalled ${LANG_ITALIAN} "È già installata una versione più recente di Orbelune ($0). Non è stato modificato nulla."
LangString CannotReplace ${LANG_ITALIAN} "Impossibile scrivere Orbelune.scr in $SYSDIR. Non è stato modificato nulla."
LangString RemoveSettings ${LANG_ITALIAN} "Rimuovere anche le impostazioni di Orbelune ($APPDATA\Orbelune)?"

!insertmacro MUI_LANGUAGE "PortugueseBR"
LangString UseAsSaver ${LANG_PORTUGUESEBR} "Usar o Orbelune como minha proteção de tela"
LangString SetupRunning ${LANG_PORTUGUESEBR} "Outra instalação do Orbelune já está em andamento. Aguarde o término e tente novamente."
LangString NeedsAdmin ${LANG_PORTUGUESEBR} "O Orbelune é instalado para todos os usuários deste computador, o que exige direitos de administrador. Execute a instalação como administrador."
LangString NewerInstalled ${LANG_PORTUGUESEBR} "Uma versão mais nova do Orbelune ($0) já está instalada. Nada foi alterado."
LangString CannotReplace ${LANG_PORTUGUESEBR} "Não foi possível gravar Orbelune.scr em $SYSDIR. Nada foi alterado."
LangString RemoveSettings ${LANG_PORTUGUESEBR} "Remover também suas configurações do Orbelune ($APPDATA\Orbelune)?"

!insertmacro MUI_LANGUAGE "Polish"
LangString UseAsSaver ${LANG_POLISH} "Użyj Orbelune jako mojego wygaszacza ekranu"
LangString SetupRunning ${LANG_POLISH} "Trwa już inna instalacja Orbelune. Poczekaj, aż się zakończy, i spróbuj ponownie."
LangString NeedsAdmin ${LANG_POLISH} "Orbelune instaluje się dla wszystkich użytkowników tego komputera, co wymaga uprawnień administratora. Uruchom instalację jako administrator."
LangString NewerInstalled ${LANG_POLISH} "Nowsza wersja Orbelune ($0) jest już zainstalowana. Niczego nie zmieniono."
LangString CannotReplace ${LANG_POLISH} "Nie można zapisać Orbelune.scr w $SYSDIR. Niczego nie zmieniono."
LangString RemoveSettings ${LANG_POLISH} "Usunąć także Twoje ustawienia Orbelune ($APPDATA\Orbelune)?"

!insertmacro MUI_LANGUAGE "Japanese"
LangString UseAsSaver ${LANG_JAPANESE} "Orbelune をスクリーン セーバーとして使う"
LangString SetupRunning ${LANG_JAPANESE} "別の Orbelune セットアップが実行中です。終了してから、もう一度お試しください。"
LangString NeedsAdmin ${LANG_JAPANESE} "Orbelune はこのコンピューターのすべてのユーザー向けにインストールされるため、管理者権限が必要です。管理者としてセットアップを実行してください。"
LangString NewerInstalled ${LANG_JAPANESE} "新しいバージョンの Orbelune ($0) が既にインストールされています。何も変更されていません。"
LangString CannotReplace ${LANG_JAPANESE} "Orbelune.scr を $SYSDIR に書き込めませんでした。何も変更されていません。"
LangString RemoveSettings ${LANG_JAPANESE} "Orbelune の設定 ($APPDATA\Orbelune) も削除しますか?"

!insertmacro MUI_LANGUAGE "SimpChinese"
LangString UseAsSaver ${LANG_SIMPCHINESE} "将 Orbelune 用作我的屏幕保护程序"
LangString SetupRunning ${LANG_SIMPCHINESE} "另一个 Orbelune 安装程序正在运行。请等待其完成后重试。"
LangString NeedsAdmin ${LANG_SIMPCHINESE} "Orbelune 为这台计算机的所有用户安装，需要管理员权限。请以管理员身份运行安装程序。"
LangString NewerInstalled ${LANG_SIMPCHINESE} "已安装更新版本的 Orbelune ($0)。未做任何更改。"
LangString CannotReplace ${LANG_SIMPCHINESE} "无法将 Orbelune.scr 写入 $SYSDIR。未做任何更改。"
LangString RemoveSettings ${LANG_SIMPCHINESE} "同时删除您的 Orbelune 设置 ($APPDATA\Orbelune) 吗？"
