; SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
;
; SPDX-License-Identifier: MIT

; The setup program of Orbelune for 64-bit Windows, built by makensis from
; installer/CMakeLists.txt. It puts Orbelune.scr into the 64-bit System32,
; the only kind of folder whose savers Windows' Screen Saver list keeps, and
; its uninstaller into Program Files.
;
; Defined by the build: VERSION (a.b.c.d, the .scr's file version), SCR (the
; file to install), SCR_KB (its size in KiB), ICON, OUTFILE, LICENSE_TXT and
; NOTICES (Orbelune's licence and the third-party notices, installed beside
; the uninstaller); SIGN_COMMAND only with a certificate (makesetup.cmake).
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
!include "WordFunc.nsh"

!define PRODUCT "Orbelune"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orbelune"
; Per user: what the finish page's choice replaced, for the uninstaller.
!define RECORD_KEY "Software\Orbelune\Setup"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATE_AND_SEND 3

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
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

Function .onInit
    SetRegView 64
    ; One setup at a time: a second one would race the first for the file.
    System::Call 'kernel32::CreateMutexW(p 0, i 1, w "Local\OrbeluneSetup") p .r1 ?e'
    Pop $0
    ${If} $0 == 183 ; ERROR_ALREADY_EXISTS
        MessageBox MB_OK|MB_ICONSTOP "$(SetupRunning)" /SD IDOK
        SetErrorLevel 3
        Quit
    ${EndIf}
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsAdmin)" /SD IDOK
        SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
        Quit
    ${EndIf}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
        ${VersionCompare} $0 "${VERSION}" $1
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

; Makes Orbelune the current user's saver and records the one it replaces;
; the timeout stays as the user set it.
Function UseAsSaver
    ReadRegStr $previousSaver HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    !insertmacro IsOrbeluneSaver $previousSaver $0
    ${If} $0 == 0
        WriteRegStr HKCU "${RECORD_KEY}" "PreviousSaver" $previousSaver
    ${EndIf}
    WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\Orbelune.scr"
    WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
    System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_UPDATE_AND_SEND})'
FunctionEnd

Function un.onInit
    SetRegView 64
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
    ; The saver goes back to the one Orbelune replaced if it is still there,
    ; else to none; only for the user who uninstalls, and only if Orbelune
    ; is still that user's saver.
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    !insertmacro IsOrbeluneSaver $0 $1
    ${If} $1 == 1
        ReadRegStr $2 HKCU "${RECORD_KEY}" "PreviousSaver"
        ${If} $2 != ""
        ${AndIf} ${FileExists} $2
            WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $2
        ${Else}
            DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
        ${EndIf}
    ${EndIf}
    DeleteRegKey HKCU "${RECORD_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Orbelune"

    Delete /REBOOTOK "$SYSDIR\Orbelune.scr"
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
