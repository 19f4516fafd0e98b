INSERT INTO TUR (TURNO, DESCRIPCION) VALUES
  ('AD', 'Administrativo'), ('FS', 'Fin de semana'), ('T1', 'Mañana'), ('T2', 'Tarde'), ('T3', 'Noche');

INSERT INTO MTR (MOT_RETIRO, MOTIVO, MOTIVOADICIONAL) VALUES
  ('01', 'Renuncia voluntaria', ''),
  ('02', 'Vencimiento del contrato', 'Con preaviso de treinta días'),
  ('03', 'Despido con justa causa', 'Requiere diligencia de descargos'),
  ('04', 'Despido sin justa causa', 'Causa indemnización'),
  ('05', 'Mutuo acuerdo', ''),
  ('06', 'Terminación de la obra', ''),
  ('07', 'Periodo de prueba', ''),
  ('08', 'Pensión', 'Desde la inclusión en nómina de pensionados'),
  ('09', 'Fallecimiento', '');
