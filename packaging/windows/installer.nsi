; The Windows installer: metalweight.exe, metalweight-bom.exe and metalweight-bomw.exe,
; for the current user (no administrator rights asked for) or, for a user who has them and
; chooses so, for all users; Start-menu entries, a right-click verb on cut lists, a Send To
; shortcut, an entry in Apps & features, and an uninstaller that takes away what was
; installed and nothing else. Made by the `installer` target, which passes:
;   VERSION (1.0.5), VERSION_RECORD (1.0.0.5), PROGRAM, BOM, BOMW, GUIDE, LICENSE, ICON,
;   OUTFILE
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define APP_NAME "金属材料单重计算"
!define PUBLISHER "The metalweight developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\metalweight"
!define SHORTCUT "${APP_NAME}.lnk"
!define LIST_SHORTCUT "下料清单重量.lnk"
!define SENDTO_SHORTCUT "钢材重量.lnk"
; The right-click verb on each kind of list, added beside whatever program owns the
; extension, whose own keys are never touched.
!define ASSOCIATIONS "Software\Classes\SystemFileAssociations"
!define VERB "shell\metalweight.weigh"
!define VERB_TEXT "计算钢材重量"

; Without administrator rights: for the current user, asking nothing. With them: for the
; current user unless the user chooses all users, or an all-users install is there
; already, which is updated in place. Silent installs take /CurrentUser or /AllUsers.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "metalweight"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Integration.nsh

Name "${APP_NAME}"
Caption "${APP_NAME} ${VERSION} 安装"
UninstallCaption "${APP_NAME} ${VERSION} 卸载"
OutFile "${OUTFILE}"
BrandingText "metalweight ${VERSION}"

; The installer's own version record.
VIProductVersion "${VERSION_RECORD}"
VIFileVersion "${VERSION_RECORD}"
VIAddVersionKey /LANG=2052 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=2052 "FileDescription" "${APP_NAME} ${VERSION} 安装程序"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION_RECORD}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION_RECORD}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\metalweight.exe"
!define MUI_FINISHPAGE_RUN_TEXT "运行${APP_NAME}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
    ; The uninstall keys of all users are read in the 64-bit view, where they are written.
    SetRegView 64
    ; A folder given with /D= stands: the install mode would otherwise put its own.
    StrCpy $0 $INSTDIR
    !insertmacro MULTIUSER_INIT
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

!macro AddVerb EXTENSION
    WriteRegStr SHCTX "${ASSOCIATIONS}\${EXTENSION}\${VERB}" "MUIVerb" "${VERB_TEXT}"
    WriteRegStr SHCTX "${ASSOCIATIONS}\${EXTENSION}\${VERB}" "Icon" "$INSTDIR\metalweight-bomw.exe,0"
    WriteRegStr SHCTX "${ASSOCIATIONS}\${EXTENSION}\${VERB}\command" "" \
        '"$INSTDIR\metalweight-bomw.exe" "%1"'
!macroend

Section "${APP_NAME}" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "/oname=metalweight.exe" "${PROGRAM}"
    File "/oname=metalweight-bom.exe" "${BOM}"
    File "/oname=metalweight-bomw.exe" "${BOMW}"
    File "/oname=cut-list-guide.html" "${GUIDE}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\metalweight.exe" "" \
        "$INSTDIR\metalweight.exe" 0 SW_SHOWNORMAL "" "${APP_NAME}"
    CreateShortcut "$SMPROGRAMS\${LIST_SHORTCUT}" "$INSTDIR\metalweight-bomw.exe" "" \
        "$INSTDIR\metalweight-bomw.exe" 0 SW_SHOWNORMAL "" "下料清单的重量，写成工作簿"
    CreateShortcut "$SENDTO\${SENDTO_SHORTCUT}" "$INSTDIR\metalweight-bomw.exe" "" \
        "$INSTDIR\metalweight-bomw.exe" 0 SW_SHOWNORMAL "" "下料清单的重量，写成工作簿"

    !insertmacro AddVerb ".xlsx"
    !insertmacro AddVerb ".xlsm"
    !insertmacro AddVerb ".csv"
    ${NotifyShell_AssocChanged}

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\metalweight.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://metalweight.net/"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Off unless the user ticks it (a silent install makes none).
Section /o "桌面快捷方式" SectionDesktop
    CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\metalweight.exe" "" \
        "$INSTDIR\metalweight.exe" 0 SW_SHOWNORMAL "" "${APP_NAME}"
SectionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

!macro RemoveVerb EXTENSION
    DeleteRegKey SHCTX "${ASSOCIATIONS}\${EXTENSION}\${VERB}"
    ; The keys above the verb only when nothing else is in them.
    DeleteRegKey /ifempty SHCTX "${ASSOCIATIONS}\${EXTENSION}\shell"
    DeleteRegKey /ifempty SHCTX "${ASSOCIATIONS}\${EXTENSION}"
!macroend

; Each file by name: a folder the user chose keeps whatever else is in it.
Section "Uninstall"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$SMPROGRAMS\${LIST_SHORTCUT}"
    Delete "$SENDTO\${SENDTO_SHORTCUT}"
    Delete "$DESKTOP\${SHORTCUT}"
    !insertmacro RemoveVerb ".xlsx"
    !insertmacro RemoveVerb ".xlsm"
    !insertmacro RemoveVerb ".csv"
    ${NotifyShell_AssocChanged}
    Delete "$INSTDIR\metalweight.exe"
    Delete "$INSTDIR\metalweight-bom.exe"
    Delete "$INSTDIR\metalweight-bomw.exe"
    Delete "$INSTDIR\cut-list-guide.html"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
