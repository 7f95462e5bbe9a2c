#pragma once
// Interface texts of the viewer window that are looked up in section "6000"
// of the language file.
#include "core/CLLang.h"
#include "core/FormatText.h"

// The text 6000 / number, with a default for texts the language file may lack.
inline QString ViewerText(int number, const QString& defaultText = QString())
{
    return GetText(QStringLiteral("6000"), QString::number(number), defaultText);
}

// The same text with its "%s" replaced by arg.
inline QString ViewerText(int number, const QString& arg, const QString& defaultText)
{
    return FormatText(ViewerText(number, defaultText), QStringList{arg});
}

// Texts of the folder commands that keep typed names inside their folder and
// never delete a folder tree unasked.
inline QString InvalidNameText()
{
    return ViewerText(1141, QStringLiteral("O nome digitado não é válido: ele não pode estar vazio, conter \"/\" ou \"\\\" nem ser \".\" ou \"..\"."));
}
inline QString TrashFolderQuestion(const QString& folder)
{
    return ViewerText(1142, folder, QStringLiteral("Deseja mover a pasta \"%s\" e todo o seu conteúdo para a lixeira?"));
}
inline QString DeleteForGoodQuestion(const QString& folder)
{
    return ViewerText(1143, folder,
                      QStringLiteral("A pasta \"%s\" não pode ser movida para a lixeira. Deseja excluí-la definitivamente, com todo o seu conteúdo?"));
}
inline QString RenameFolderFailedText()
{
    return ViewerText(1144, QStringLiteral("Não foi possível renomear a pasta. Verifique se já existe uma pasta com esse nome ou se você tem permissão para alterá-la."));
}
inline QString DeleteFolderFailedText()
{
    return ViewerText(1145, QStringLiteral("Não foi possível excluir a pasta."));
}
// A duplicate of a folder is never written into an existing entry.
inline QString DuplicateTargetTakenText(const QString& name)
{
    return ViewerText(1150, name, QStringLiteral("Já existe uma pasta ou arquivo chamado \"%s\". Escolha outro nome para a cópia."));
}

inline QString DuplicateIncompleteText(int failed, const QString& target)
{
    return FormatText(ViewerText(1151, QStringLiteral("%d arquivo(s) não puderam ser copiados para \"%s\".")),
                      QStringList{QString::number(failed), target});
}

// Texts of moving a folder by dragging it onto another folder of the tree.
inline QString MoveFolderQuestion(const QString& folder, const QString& target)
{
    return FormatText(ViewerText(1146, QStringLiteral("Deseja mover a pasta \"%s\" para \"%s\"?")), QStringList{folder, target});
}
inline QString MoveFolderCollisionText(const QString& name, const QString& target)
{
    return FormatText(ViewerText(1147, QStringLiteral("Já existe um item chamado \"%s\" em \"%s\". A pasta não foi movida.")),
                      QStringList{name, target});
}
inline QString MoveFolderFailedText(const QString& folder)
{
    return ViewerText(1148, folder, QStringLiteral("Não foi possível mover a pasta \"%s\". Nada foi alterado."));
}
inline QString MoveFolderOriginalKeptText(const QString& copy)
{
    return ViewerText(1149, copy,
                      QStringLiteral("A pasta foi copiada para \"%s\", mas a pasta original não pôde ser removida por completo."));
}

// Files the trash could not take (no trash on their volume): deleted for good
// only after this second question.
inline QString DeleteFilesForGoodQuestion(const QString& files)
{
    return ViewerText(1161, files,
                      QStringLiteral("Os arquivos abaixo não podem ser movidos para a lixeira. Deseja excluí-los definitivamente?\n\n%s"));
}
inline QString DeleteFilesFailedText(const QString& files)
{
    return ViewerText(1162, files, QStringLiteral("Não foi possível excluir os arquivos abaixo:\n\n%s"));
}

// A file chosen for the image page that holds no picture the program can read.
inline QString UnreadablePictureText(const QString& name)
{
    return ViewerText(1160, name,
                      QStringLiteral("Não foi possível abrir a imagem \"%s\". O arquivo está danificado, incompleto ou não é uma imagem."));
}
