/*
 * Supplies the document class the template needs and leaves its behaviour to CDocument.
 */
#include "quorbent_doc.h"

IMPLEMENT_DYNCREATE(CquorbentDoc, CDocument)

BEGIN_MESSAGE_MAP(CquorbentDoc, CDocument)
END_MESSAGE_MAP()

CquorbentDoc::CquorbentDoc() {}

CquorbentDoc::~CquorbentDoc() {}

BOOL CquorbentDoc::OnNewDocument() { return CDocument::OnNewDocument(); }
