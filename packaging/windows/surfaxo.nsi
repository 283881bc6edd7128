; The Windows installer: makensis on the build machine, from the folder the zip
; is made of (scripts/windows.sh gives the defines):
;   VERSION         the project's version, e.g. 1.1
;   FILE_VERSION    the same in four parts, e.g. 1.1.0.0 (Windows' file version)
;   PACKAGE         the package folder: programs, README.md, LICENSE, licenses/
;   OUTFILE         the setup program to write
;   WINDOW_PROGRAM  defined when the build made surfaxo.exe (PACKAGE holds it)
;   TARGET          amd64-unicode (the 64-bit programs) or x86-unicode (32-bit)
; Silent with /S, both ways; /D=C:\folder picks another folder (not while a
; copy is installed: that copy is upgraded where it is).
;
; When something goes wrong the user is told what and may try again; a silent
; run ends with exit code 2 instead (NSIS's own for an abort), having written
; no registry entry and no shortcut, and a silent uninstall keeps the entry
; while any file of it is left.

; Two setup programs, each named for its system, rather than one 32-bit
; program for both: 64-bit Windows gets the 64-bit one, which the 64-bit-only
; Wine of the build machine runs and tests; the 32-bit one refuses 64-bit
; Windows, so that a system never holds both under one entry.

Unicode true
!ifndef TARGET
  !define TARGET amd64-unicode
!endif
Target ${TARGET}
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; A file that cannot be written offers Retry and Cancel, never Ignore: an
; install with a file missing would be registered as complete.
AllowSkipFiles off

!ifndef VERSION | FILE_VERSION | PACKAGE | OUTFILE
  !error "makensis -DVERSION=... -DFILE_VERSION=... -DPACKAGE=... -DOUTFILE=... surfaxo.nsi"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Surfaxo"
!define UNINSTALLER "uninstall.exe"

Name "Surfaxo ${VERSION}"
OutFile "${OUTFILE}"
!if "${TARGET}" == "amd64-unicode"
  InstallDir "$PROGRAMFILES64\Surfaxo"
!else
  InstallDir "$PROGRAMFILES\Surfaxo"
!endif
BrandingText "Surfaxo ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Surfaxo"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "Surfaxo"
VIAddVersionKey /LANG=0 "FileDescription" "Surfaxo ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT licence; see LICENSE and licenses\README.txt"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

; The installed copy's folder, when one is installed: it is upgraded there.
Var Installed
; The folders this install makes on the way to $INSTDIR ("|" after each).
Var MadeFolders

; The longest path of an installed file below $INSTDIR: with it every path
; stays within the MAX_PATH characters (259 and the end) the system's and
; NSIS's own calls take; a longer folder broke installs part-way.
!define LONGEST_FILE "\licenses\mingw-w64.txt"

!define MUI_ABORTWARNING
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The program speaks Spanish; its installer follows the system's language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Spanish"

; $1: the file in use.
LangString InUse ${LANG_ENGLISH} "$1 is in use: Surfaxo may be running. Close it, then choose Retry."
LangString InUse ${LANG_SPANISH} "$1 está en uso: quizá Surfaxo está abierto. Ciérrelo y elija Reintentar."
LangString NotRemoved ${LANG_ENGLISH} "$1 could not be removed. Surfaxo stays in the list of programs; uninstall it again once the file is free."
LangString NotRemoved ${LANG_SPANISH} "No se pudo quitar $1. Surfaxo sigue en la lista de programas; desinstálelo de nuevo cuando el archivo esté libre."
LangString Use64 ${LANG_ENGLISH} "This is Surfaxo for 32-bit Windows. On 64-bit Windows run surfaxo-${VERSION}-windows-x86_64-setup.exe."
LangString Use64 ${LANG_SPANISH} "Este es Surfaxo para Windows de 32 bits. En Windows de 64 bits ejecute surfaxo-${VERSION}-windows-x86_64-setup.exe."
LangString NoUninstaller ${LANG_ENGLISH} "The uninstaller could not be written into $INSTDIR."
LangString NoUninstaller ${LANG_SPANISH} "No se pudo escribir el desinstalador en $INSTDIR."
; $1: the folder asked for; $2: the most characters it may have.
LangString BadFolder ${LANG_ENGLISH} "Surfaxo cannot be installed into $\"$1$\": give a full path (such as C:\Programs\Surfaxo), not the root of a drive, of at most $2 characters."
LangString BadFolder ${LANG_SPANISH} "Surfaxo no se puede instalar en $\"$1$\": indique una ruta completa (como C:\Programas\Surfaxo), que no sea la raíz de una unidad, de $2 caracteres como mucho."

; Every file, once: the installer packs it and the uninstaller removes it by
; name, so that a folder chosen with files of its own loses none of them.
; ACTION is PackFile or RemoveFile; FOLDER is "" or a subfolder.
!macro EachFile ACTION
  !ifdef WINDOW_PROGRAM
    !insertmacro ${ACTION} "" "surfaxo.exe"
  !endif
  !insertmacro ${ACTION} "" "surfaxo-eval.exe"
  !insertmacro ${ACTION} "" "README.md"
  !insertmacro ${ACTION} "" "LICENSE"
  !insertmacro ${ACTION} "licenses" "README.txt"
  !insertmacro ${ACTION} "licenses" "GPL-3.txt"
  !insertmacro ${ACTION} "licenses" "giflib.txt"
  !insertmacro ${ACTION} "licenses" "libpng.txt"
  !insertmacro ${ACTION} "licenses" "mingw-w64.txt"
  !insertmacro ${ACTION} "licenses" "zlib.txt"
!macroend

!macro PackFile FOLDER NAME
  !if "${FOLDER}" == ""
    SetOutPath "$INSTDIR"
    File "${PACKAGE}/${NAME}"
  !else
    SetOutPath "$INSTDIR\${FOLDER}"
    File "${PACKAGE}/${FOLDER}/${NAME}"
  !endif
!macroend

; The installed files' sizes, added up in $R8 (bytes).
!macro AddSize FOLDER NAME
  !if "${FOLDER}" == ""
    !define /redef FILE_PATH "$INSTDIR\${NAME}"
  !else
    !define /redef FILE_PATH "$INSTDIR\${FOLDER}\${NAME}"
  !endif
  FileOpen $0 "${FILE_PATH}" r
  FileSeek $0 0 END $1
  FileClose $0
  IntOp $R8 $R8 + $1
!macroend

; A file that stays is counted in $R9, so that the entry stays too.
!macro RemoveFile FOLDER NAME
  !if "${FOLDER}" == ""
    !define /redef FILE_PATH "$INSTDIR\${NAME}"
  !else
    !define /redef FILE_PATH "$INSTDIR\${FOLDER}\${NAME}"
  !endif
  Delete "${FILE_PATH}"
  ${If} ${FileExists} "${FILE_PATH}"
    IntOp $R9 $R9 + 1
    StrCpy $1 "${FILE_PATH}"
  ${EndIf}
!macroend

; Waits until no program holds NAME in $INSTDIR (a running surfaxo.exe holds
; its own file): the user closes it and chooses Retry. Cancel, and a silent
; run, end here with exit code 2, before anything is changed.
!macro NotInUse NAME
  StrCpy $1 "$INSTDIR\${NAME}"
  ${Do}
    ${IfNot} ${FileExists} "$1"
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $0 "$1" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    DetailPrint "$(InUse)"
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(InUse)" /SD IDCANCEL IDRETRY +3
    SetErrorLevel 2
    Abort
  ${Loop}
!macroend

; The programs, which a running copy holds.
!macro ProgramsNotInUse
  !ifdef WINDOW_PROGRAM
    !insertmacro NotInUse "surfaxo.exe"
  !endif
  !insertmacro NotInUse "surfaxo-eval.exe"
!macroend

Function .onInit
  !if "${TARGET}" != "amd64-unicode"
    ${If} ${RunningX64}
      MessageBox MB_OK|MB_ICONSTOP "$(Use64)" /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
  !endif
  ; A folder that cannot be used is refused before anything is written.
  Call GivenFolder
  ${If} $1 != ""
    Call CheckFolder
    ${If} $0 == 0
      MessageBox MB_OK|MB_ICONSTOP "$(BadFolder)" /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
  ${EndIf}
  ; The menu entry for every user, as the folder in Program Files is.
  SetShellVarContext all
  ; Never two copies under one entry: an installed copy is upgraded in place.
  ReadRegStr $Installed HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $Installed != ""
  ${AndIf} ${FileExists} "$Installed\${UNINSTALLER}"
    StrCpy $INSTDIR $Installed
  ${Else}
    StrCpy $Installed ""
  ${EndIf}
FunctionEnd

; Whether the folder in $1 can hold the install: a full path ("X:\..." or
; "\\server\share\..."), not a drive's root, short enough. $0: 1 or 0;
; $2: the most characters it may have.
Function CheckFolder
  StrLen $2 "${LONGEST_FILE}"
  IntOp $2 259 - $2
  StrCpy $0 0
  StrLen $3 $1
  StrCpy $4 $1 2 1
  StrCpy $5 $1 2
  ${If} $3 > $2
    Return
  ${EndIf}
  ${If} $4 == ":\"
    ${If} $3 > 3
      StrCpy $0 1
    ${EndIf}
  ${ElseIf} $5 == "\\"
    StrCpy $0 1
  ${EndIf}
FunctionEnd

; The folder a command line's /D= names, as written (NSIS itself puts its
; default in place of a relative folder or a drive's root): in $1, "" when
; none is given. /D= comes last and takes the rest of the line.
Function GivenFolder
  System::Call 'kernel32::GetCommandLineW() t .r0'
  StrCpy $1 ""
  StrLen $3 $0
  StrCpy $2 0
  ${Do}
    ${If} $2 >= $3
      ${Break}
    ${EndIf}
    StrCpy $4 $0 4 $2
    ${If} $4 == " /D="
      IntOp $2 $2 + 4
      StrCpy $1 $0 "" $2
      ${Break}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
FunctionEnd

; The folder typed on the folder page: Next stays off for one that cannot be used.
Function .onVerifyInstDir
  StrCpy $1 $INSTDIR
  Call CheckFolder
  ${If} $0 == 0
    Abort
  ${EndIf}
FunctionEnd

Function SkipFolderOnUpgrade
  ${If} $Installed != ""
    Abort
  ${EndIf}
FunctionEnd

; The folders on the way to $INSTDIR that do not exist yet, deepest first,
; each ended by "|": the uninstaller removes them again when they are empty.
Function FoldersToMake
  StrCpy $2 ""
  StrCpy $1 "$INSTDIR"
  ${DoUntil} ${FileExists} "$1\*.*"
    StrCpy $2 "$2$1|"
    ${GetParent} "$1" $1
    ${If} $1 == ""
      ${Break}
    ${EndIf}
  ${Loop}
FunctionEnd

; The folders in $0 ("|" after each, deepest first) removed when empty; with
; $5 = 1 each is set aside for the next restart instead, after $INSTDIR.
!macro RemoveMadeFolders
  ${DoWhile} $0 != ""
    StrCpy $2 0
    ${Do}
      StrCpy $3 $0 1 $2
      ${If} $3 == "|"
      ${OrIf} $3 == ""
        ${Break}
      ${EndIf}
      IntOp $2 $2 + 1
    ${Loop}
    StrCpy $1 $0 $2
    IntOp $2 $2 + 1
    StrCpy $0 $0 "" $2
    ${If} $5 == 1
      RMDir /REBOOTOK $1
    ${Else}
      RMDir $1
    ${EndIf}
  ${Loop}
!macroend

; Takes away what a failed install wrote, when it was no upgrade (a full
; disk leaves cut programs that cannot run): the files, the uninstaller
; and the folders it made.
Function .onInstFailed
  ${If} $Installed != ""
    Return
  ${EndIf}
  !insertmacro EachFile RemoveFile
  Delete "$INSTDIR\${UNINSTALLER}"
  ; The folders the files went to were the current one, which stays while it is.
  SetOutPath "$TEMP"
  RMDir "$INSTDIR\licenses"
  RMDir "$INSTDIR"
  StrCpy $0 $MadeFolders
  StrCpy $5 0
  !insertmacro RemoveMadeFolders
FunctionEnd

Function un.RemoveMadeFolders
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "MadeFolders"
  ; Run in place (_?=), $INSTDIR goes at the restart: so do the folders above it.
  StrCpy $5 0
  ${If} ${FileExists} "$INSTDIR\*.*"
    StrCpy $5 1
  ${EndIf}
  !insertmacro RemoveMadeFolders
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Surfaxo"
  !insertmacro ProgramsNotInUse
  ; An upgrade keeps the record of the folders its first install made.
  StrCpy $2 ""
  ${If} $Installed != ""
    ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "MadeFolders"
  ${Else}
    Call FoldersToMake
  ${EndIf}
  StrCpy $MadeFolders $2
  Push $2
  ; Each file is written or the install stops (AllowSkipFiles off): only a
  ; complete install gets an uninstaller, a shortcut and an entry.
  !insertmacro EachFile PackFile
  SetOutPath "$INSTDIR"
  ClearErrors
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(NoUninstaller)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Pop $2

  ; What Windows' list of programs shows and runs to uninstall.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Surfaxo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Surfaxo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  !ifdef WINDOW_PROGRAM
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\surfaxo.exe"'
  !endif
  ${If} $2 != ""
    WriteRegStr HKLM "${UNINSTALL_KEY}" "MadeFolders" $2
  ${EndIf}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, the unit the list of programs expects: what the setup put
  ; there, not the files a user keeps in the same folder.
  StrCpy $R8 0
  !insertmacro EachFile AddSize
  !insertmacro AddSize "" "${UNINSTALLER}"
  IntOp $R8 $R8 / 1024
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $R8

  ; The shortcut only once the entry that takes it away again is there.
  !ifdef WINDOW_PROGRAM
    CreateShortcut "$SMPROGRAMS\Surfaxo.lnk" "$INSTDIR\surfaxo.exe"
  !endif
SectionEnd

Section "Uninstall"
  !insertmacro ProgramsNotInUse
  StrCpy $R9 0
  !insertmacro EachFile RemoveFile
  ; A file left (another program took it meanwhile): the uninstaller and the
  ; entry stay, so that the uninstall can be run again.
  ${If} $R9 > 0
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(NotRemoved)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "$SMPROGRAMS\Surfaxo.lnk"
  ; Run in place (_?=), the uninstaller cannot delete itself: it and its
  ; folder go at the next restart, which the exit code 3010 says.
  Delete /REBOOTOK "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: files the user put there stay, and so does their folder.
  RMDir "$INSTDIR\licenses"
  RMDir /REBOOTOK "$INSTDIR"
  Call un.RemoveMadeFolders
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${If} ${RebootFlag}
    SetErrorLevel 3010
  ${EndIf}
  ; Run from its copy in %TEMP% (not in place), the uninstaller cannot
  ; delete that copy: it and the folder NSIS made for it go at the next
  ; restart, the folder after the file. (The exit code is the first
  ; uninstaller's, which has ended.)
  ${If} $EXEDIR != $INSTDIR
    Delete /REBOOTOK "$EXEPATH"
    RMDir /REBOOTOK "$EXEDIR"
  ${EndIf}
SectionEnd
