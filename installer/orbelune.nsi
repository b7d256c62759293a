; SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
;
; SPDX-License-Identifier: MIT

; The setup program of Orbelune for 64-bit Windows, built by makensis from
; installer/CMakeLists.txt. It puts Orbelune.scr into the 64-bit System32,
; the only kind of folder whose savers Windows' Screen Saver list keeps, and
; its uninstaller into Program Files.
;
; Defined by the build: VERSION (a.b.c or a.b.c.d: the release, or d commits
; after it), FILE_VERSION (a.b.c.d, the .scr's file version), SCR (the file to
; install), SCR_KB (its size in KiB), ICON, OUTFILE, LICENSE_TXT and NOTICES
; (Orbelune's licence and the third-party notices, installed beside the
; uninstaller); SIGN_COMMAND only with a certificate (makesetup.cmake).
;
; Switches: /S installs with no window; /SETSAVER with /S also makes Orbelune
; the saver of the user who runs it (the interactive finish page asks).
; Exit codes: 0 done, 1 cancelled, 2 aborted, 3 another setup is running,
; 4 a newer Orbelune is installed, 5 the file could not be written,
; 740 no administrator rights.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel admin
SetDatablockOptimize on
CRCCheck on
; With a certificate the uninstaller is signed before it is packed in; the
; build signs the setup program itself once it is made.
!ifdef SIGN_COMMAND
    !uninstfinalize '${SIGN_COMMAND} "%1"' = 0
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Orbelune"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orbelune"
; Per user: what the finish page's choice replaced, for the uninstaller.
!define RECORD_KEY "Software\Orbelune\Setup"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_SENDCHANGE 2
; One setup or uninstaller at a time: a second would race the first for the
; file, or remove it under a setup's finish page.
!define LOCK "Local\OrbeluneSetup"
; This build's version in parts, for the check against an installed one.
!searchparse "${FILE_VERSION}" "" OURS_1 "." OURS_2 "." OURS_3 "." OURS_4

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "The Orbelune developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(UseAsSaver)"
!define MUI_FINISHPAGE_RUN_FUNCTION UseAsSaver
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
; MIT asks for no agreement: the page shows the licence and where the notices go.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceText)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_TXT}"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UninstallText)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!include "strings.nsh"

Var previousSaver
; The key under HKEY_USERS of the user the saver choice is for.
Var userSid

; Orbelune.scr in System32, in the form Windows writes it: the long path.
!macro IsOrbeluneSaver path result
    StrCpy ${result} 0
    ${If} ${path} != ""
        System::Call 'kernel32::GetLongPathNameW(w "${path}", w .r9, i ${NSIS_MAX_STRLEN}) i .r8'
        ${If} $8 == 0
            StrCpy $9 "${path}"
        ${EndIf}
        ${If} $9 == "$SYSDIR\Orbelune.scr"
            StrCpy ${result} 1
        ${EndIf}
    ${EndIf}
!macroend

; Takes the lock that the setup and the uninstaller share, held until the
; process ends; a second one says so and ends with 3.
!macro TakeLock
    System::Call 'kernel32::CreateMutexW(p 0, i 1, w "${LOCK}") p .r1 ?e'
    Pop $0
    ${If} $0 == 183 ; ERROR_ALREADY_EXISTS
        MessageBox MB_OK|MB_ICONSTOP "$(SetupRunning)" /SD IDOK
        SetErrorLevel 3
        Quit
    ${EndIf}
!macroend

; The user who started the setup, whose saver the choice is: the owner of
; the desktop's shell, who stays the same when an administrator's password
; was given over the user's shoulder and the setup runs as that account.
; Where there is no shell (a deployment tool's service), the account the
; setup runs as. Sets $userSid; uses $3 to $9.
!macro FindStartingUser
    StrCpy $userSid ""
    StrCpy $4 0
    System::Call 'user32::GetShellWindow() p .r3'
    ${If} $3 != 0
        System::Call 'user32::GetWindowThreadProcessId(p r3, *i .r4)'
    ${EndIf}
    ${If} $4 != 0
        ; PROCESS_QUERY_LIMITED_INFORMATION
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r4) p .r3'
        !insertmacro SidOfProcess $3
        System::Call 'kernel32::CloseHandle(p r3)'
    ${EndIf}
    ${If} $userSid == ""
        System::Call 'kernel32::GetCurrentProcess() p .r3'
        !insertmacro SidOfProcess $3
    ${EndIf}
!macroend

; The string SID of the account a process runs as, into $userSid.
!macro SidOfProcess process
    StrCpy $5 0
    ${If} ${process} != 0
        System::Call 'advapi32::OpenProcessToken(p ${process}, i 8, *p .r5) i .r6' ; TOKEN_QUERY
    ${EndIf}
    ${If} $5 != 0
        System::Call 'advapi32::GetTokenInformation(p r5, i 1, p 0, i 0, *i .r6)' ; TokenUser
        ${If} $6 > 0
            System::Alloc $6
            Pop $7
            System::Call 'advapi32::GetTokenInformation(p r5, i 1, p r7, i r6, *i .r6) i .r8'
            ${If} $8 != 0
                System::Call '*$7(p .r8)'
                System::Call 'advapi32::ConvertSidToStringSidW(p r8, *p .r9) i .r8'
                ${If} $8 != 0
                    System::Call 'kernel32::lstrcpynW(w .s, p r9, i ${NSIS_MAX_STRLEN})'
                    Pop $userSid
                    System::Call 'kernel32::LocalFree(p r9)'
                ${EndIf}
            ${EndIf}
            System::Free $7
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r5)'
    ${EndIf}
!macroend

; Whether the registered version $0 is newer than this build: $1 is 1 when
; it is, or when it is no version at all (one to four parts of digits
; between single dots), 0 otherwise. Parts compare as numbers of any length.
Function InstalledIsNewer
    StrCpy $2 "" ; the part's digits, leading zeros dropped
    StrCpy $3 0 ; characters in the part
    StrCpy $5 1 ; which part
    StrCpy $6 0 ; where in $0
    StrCpy $8 "" ; the answer, once a part differs
    ${Do}
        StrCpy $7 $0 1 $6
        IntOp $6 $6 + 1
        ${If} $7 == "."
        ${OrIf} $7 == ""
            ${If} $3 == 0
            ${OrIf} $5 > 4
                StrCpy $1 1
                Return
            ${EndIf}
            StrLen $4 $2
            ${If} $8 != ""
                ; decided by an earlier part
            ${ElseIf} $4 > 9
                ; beyond any part of ours, and beyond what IntCmp takes
                StrCpy $8 1
            ${Else}
                ${If} $2 == ""
                    StrCpy $2 0
                ${EndIf}
                ${If} $5 == 1
                    StrCpy $9 ${OURS_1}
                ${ElseIf} $5 == 2
                    StrCpy $9 ${OURS_2}
                ${ElseIf} $5 == 3
                    StrCpy $9 ${OURS_3}
                ${Else}
                    StrCpy $9 ${OURS_4}
                ${EndIf}
                ${If} $2 > $9
                    StrCpy $8 1
                ${ElseIf} $2 < $9
                    StrCpy $8 0
                ${EndIf}
            ${EndIf}
            ${If} $7 == ""
                ${ExitDo}
            ${EndIf}
            IntOp $5 $5 + 1
            StrCpy $2 ""
            StrCpy $3 0
        ${Else}
            StrCpy $4 "0123456789"
            StrCpy $9 0
            ${Do}
                StrCpy $1 $4 1 $9
                ${If} $1 S== $7
                ${OrIf} $1 == ""
                    ${ExitDo}
                ${EndIf}
                IntOp $9 $9 + 1
            ${Loop}
            ${If} $1 == ""
                StrCpy $1 1
                Return
            ${EndIf}
            IntOp $3 $3 + 1
            ${If} $2 != ""
            ${OrIf} $7 != "0"
                StrCpy $2 "$2$7"
            ${EndIf}
        ${EndIf}
    ${Loop}
    StrCpy $1 0
    ${If} $8 == 1
        StrCpy $1 1
    ${EndIf}
FunctionEnd

Function .onInit
    SetRegView 64
    !insertmacro TakeLock
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsAdmin)" /SD IDOK
        SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
        Quit
    ${EndIf}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
        Call InstalledIsNewer
        ${If} $1 == 1
            MessageBox MB_OK|MB_ICONSTOP "$(NewerInstalled)" /SD IDOK
            SetErrorLevel 4
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "Orbelune"
    SetRegView 64
    ; Windows lets a running program's file be renamed, not overwritten: the
    ; old file steps aside, and goes at the next start if it is still in use.
    StrCpy $R0 "$SYSDIR\Orbelune.scr"
    StrCpy $R1 ""
    ${If} ${FileExists} $R0
        GetTempFileName $R1 $SYSDIR
        Delete $R1
        ClearErrors
        Rename $R0 $R1
        ${If} ${Errors}
            MessageBox MB_OK|MB_ICONSTOP "$(CannotReplace)" /SD IDOK
            SetErrorLevel 5
            Quit
        ${EndIf}
    ${EndIf}
    SetOutPath $SYSDIR
    ClearErrors
    File "/oname=Orbelune.scr" "${SCR}"
    ${If} ${Errors}
        ; Put the old file back: never half an install.
        ${If} $R1 != ""
            Rename $R1 $R0
        ${EndIf}
        MessageBox MB_OK|MB_ICONSTOP "$(CannotReplace)" /SD IDOK
        SetErrorLevel 5
        Quit
    ${EndIf}
    ${If} $R1 != ""
        Delete /REBOOTOK $R1
    ${EndIf}
    ; Earlier versions wrote settings beside the .scr when an administrator
    ; saved there; this one reads an administrator's defaults from
    ; ProgramData: they move there, unless it has its own.
    ${If} ${FileExists} "$SYSDIR\Orbelune.ini"
        SetShellVarContext all
        CreateDirectory "$APPDATA\${PRODUCT}"
        ${IfNot} ${FileExists} "$APPDATA\${PRODUCT}\Orbelune.ini"
            Rename "$SYSDIR\Orbelune.ini" "$APPDATA\${PRODUCT}\Orbelune.ini"
        ${EndIf}
        Delete "$SYSDIR\Orbelune.ini"
        RMDir "$APPDATA\${PRODUCT}"
        SetShellVarContext current
    ${EndIf}

    ; An upgrade into another folder (/D) leaves no uninstaller behind in
    ; the registered one; removed first, so the same folder in another
    ; spelling still gets the new one.
    ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R2 != ""
    ${AndIf} ${FileExists} "$R2\uninstall.exe"
        Delete "$R2\uninstall.exe"
        Delete "$R2\LICENSE.txt"
        Delete "$R2\THIRD-PARTY-NOTICES.txt"
        RMDir $R2
    ${EndIf}
    SetOutPath $INSTDIR
    File "/oname=LICENSE.txt" "${LICENSE_TXT}"
    File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Orbelune developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\Orbelune.scr,0"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SCR_KB}
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    ${If} ${Silent}
        ${GetParameters} $0
        ClearErrors
        ${GetOptions} $0 "/SETSAVER" $1
        ${IfNot} ${Errors}
            Call UseAsSaver
        ${EndIf}
    ${EndIf}
SectionEnd

; Makes Orbelune the saver of the user who started the setup and records
; the saver and the ScreenSaveActive it replaces; the timeout stays as the
; user set it.
Function UseAsSaver
    !insertmacro FindStartingUser
    ReadRegStr $previousSaver HKU "$userSid\${DESKTOP_KEY}" "SCRNSAVE.EXE"
    !insertmacro IsOrbeluneSaver $previousSaver $0
    ${If} $0 == 0
        WriteRegStr HKU "$userSid\${RECORD_KEY}" "PreviousSaver" $previousSaver
        ClearErrors
        ReadRegStr $0 HKU "$userSid\${DESKTOP_KEY}" "ScreenSaveActive"
        ${If} ${Errors}
            DeleteRegValue HKU "$userSid\${RECORD_KEY}" "PreviousActive"
            WriteRegDWORD HKU "$userSid\${RECORD_KEY}" "NoPreviousActive" 1
        ${Else}
            WriteRegStr HKU "$userSid\${RECORD_KEY}" "PreviousActive" $0
            DeleteRegValue HKU "$userSid\${RECORD_KEY}" "NoPreviousActive"
        ${EndIf}
    ${EndIf}
    WriteRegStr HKU "$userSid\${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\Orbelune.scr"
    WriteRegStr HKU "$userSid\${DESKTOP_KEY}" "ScreenSaveActive" "1"
    ; Written above for that user; only told to the session here, since
    ; SPIF_UPDATEINIFILE would write the setup's own account's profile.
    System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_SENDCHANGE})'
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro TakeLock
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsAdmin)" /SD IDOK
        SetErrorLevel 740
        Quit
    ${EndIf}
FunctionEnd

Section "Uninstall"
    SetRegView 64
    ; The saver and ScreenSaveActive go back to what Orbelune replaced (the
    ; saver if it is still there, else none); only for the user who started
    ; the uninstall, and only if Orbelune is still that user's saver.
    !insertmacro FindStartingUser
    ReadRegStr $0 HKU "$userSid\${DESKTOP_KEY}" "SCRNSAVE.EXE"
    !insertmacro IsOrbeluneSaver $0 $1
    ${If} $1 == 1
        ReadRegStr $2 HKU "$userSid\${RECORD_KEY}" "PreviousSaver"
        ${If} $2 != ""
        ${AndIf} ${FileExists} $2
            WriteRegStr HKU "$userSid\${DESKTOP_KEY}" "SCRNSAVE.EXE" $2
        ${Else}
            DeleteRegValue HKU "$userSid\${DESKTOP_KEY}" "SCRNSAVE.EXE"
        ${EndIf}
        ; Nothing recorded (an earlier version's choice): left as it is.
        ReadRegDWORD $3 HKU "$userSid\${RECORD_KEY}" "NoPreviousActive"
        ClearErrors
        ReadRegStr $2 HKU "$userSid\${RECORD_KEY}" "PreviousActive"
        ${If} $3 == 1
            DeleteRegValue HKU "$userSid\${DESKTOP_KEY}" "ScreenSaveActive"
        ${ElseIfNot} ${Errors}
            WriteRegStr HKU "$userSid\${DESKTOP_KEY}" "ScreenSaveActive" $2
            StrCpy $4 0
            ${If} $2 == 1
                StrCpy $4 1
            ${EndIf}
            System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i r4, p 0, i ${SPIF_SENDCHANGE})'
        ${EndIf}
    ${EndIf}
    DeleteRegKey HKU "$userSid\${RECORD_KEY}"
    DeleteRegKey /ifempty HKU "$userSid\Software\Orbelune"

    Delete /REBOOTOK "$SYSDIR\Orbelune.scr"
    ; Written there by earlier versions when an administrator saved settings.
    Delete "$SYSDIR\Orbelune.ini"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir $INSTDIR
    DeleteRegKey HKLM "${UNINSTALL_KEY}"

    ; Settings are the user's: kept unless the user asks, never when silent.
    ${If} ${FileExists} "$APPDATA\Orbelune\*.*"
        MessageBox MB_YESNO|MB_DEFBUTTON2|MB_ICONQUESTION "$(RemoveSettings)" /SD IDNO IDNO keep
        RMDir /r "$APPDATA\Orbelune"
        keep:
    ${EndIf}
SectionEnd
